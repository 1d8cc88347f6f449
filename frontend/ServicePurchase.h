#pragma once
// Buying a service of the ridden bicycle for cash: the price comes from `service_cost`; a
// balance that cannot pay it closes the service screen and changes nothing. A paid service
// stores its end, starts the screen's countdown and asks for the reminder.
namespace frontend {

class startScript;

class ServicePurchase {
public:
    /// Buys and starts the service on `menu`'s service screen; false when the cash was short.
    static bool buy(startScript& menu);
};

}  // namespace frontend
