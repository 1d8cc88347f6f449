// The player's own keys and pad buttons in the profile: a key taken by one action leaves the
// other, the fixed keys cannot be bound, and what the profile holds wrongly keeps the default.
#include "shell/ControlBindings.h"

#include "engine/core/Engine.h"
#include "engine/storage/Prefs.h"

#include <gtest/gtest.h>

namespace {

using engine::Action;
using engine::GamepadButton;
using engine::Key;

TEST(ControlBindings, AKeyOrButtonTakenByOneActionLeavesTheOther) {
    engine::Engine e;
    engine::Input& in = e.input();
    ASSERT_TRUE(shell::storeBinding(in, Action::Nitro, {Key::Z, GamepadButton::LeftShoulder}));
    EXPECT_EQ(in.binding(Action::Nitro).key, Key::Z);
    EXPECT_EQ(in.binding(Action::PedalLeft).key, Key::None);
    EXPECT_EQ(in.binding(Action::PedalLeft).pad, GamepadButton::Count);
    EXPECT_EQ(e.prefs().getString("KeyBinding_PedalLeft"), "none");
    EXPECT_EQ(e.prefs().getString("PadBinding_Nitro"), "leftshoulder");

    for (Key fixed : {Key::X, Key::UpArrow, Key::Escape, Key::Return, Key::Q}) {
        SCOPED_TRACE(engine::keyName(fixed));
        EXPECT_FALSE(shell::storeBinding(in, Action::Brake, {fixed, GamepadButton::East}));
        EXPECT_EQ(in.binding(Action::Brake).key, Key::Space);
    }

    shell::resetBindings(in);
    EXPECT_EQ(in.binding(Action::PedalLeft).key, Key::Z);
    EXPECT_FALSE(e.prefs().hasKey("KeyBinding_Nitro"));
}

TEST(ControlBindings, WhatTheProfileHoldsWronglyKeepsTheDefault) {
    engine::Engine e;
    engine::Prefs& p = e.prefs();
    p.setString("KeyBinding_PedalRight", "m");
    p.setString("KeyBinding_PedalLeft", "x");       // fixed: brakes
    p.setString("KeyBinding_Brake", "hyperspace");  // no such key
    p.setString("PadBinding_Brake", "none");
    p.setString("PadBinding_Nitro", "paddle");
    p.setInt("KeyBinding_Pause", 7);  // not a string
    shell::applyStoredBindings(e.input());
    const engine::Input& in = e.input();
    EXPECT_EQ(in.binding(Action::PedalRight).key, Key::M);
    EXPECT_EQ(in.binding(Action::PedalLeft).key, Key::Z);
    EXPECT_EQ(in.binding(Action::Brake).key, Key::Space);
    EXPECT_EQ(in.binding(Action::Brake).pad, GamepadButton::Count);
    EXPECT_EQ(in.binding(Action::Nitro).pad, GamepadButton::South);
    EXPECT_EQ(in.binding(Action::Pause).key, Key::P);
}

}  // namespace
