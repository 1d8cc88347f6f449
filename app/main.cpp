/*
 * Runs the game with the parsed options; an exit code, even 0, stops first.
 */
#include "app/App.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    app::Options options;
    if (auto code = app::parseOptions(argc, argv, options)) return *code;
    app::App game(std::move(options));
    return game.run();
}
