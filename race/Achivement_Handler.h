#pragma once
// Achievement progress for podium finishes. The games-service reports land with the
// achievements work; until then a podium place is only counted, so the race can be checked.
namespace race {

class Achivement_Handler {
public:
    /// A classic race finished on the podium, `place` 1..3.
    static void Classic_Achivement(int place);
    /// Podium finishes reported so far (tests).
    static int classicReports;
    static int lastClassicPlace;
};

} // namespace race
