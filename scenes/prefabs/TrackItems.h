#pragma once
// The track's items: the spot groups along the course, the four item templates (a gold coin
// for cash, a blue canister for a stored boost, an orange arrow for a sprint, a purple snail
// shell for a slow-down, each spinning over a shimmering disc), the bursts they leave, the
// HUD icons the cash and boost send flying, and the "Power_Ups" object that deals them.
//
// Each of the layout's item spot pairs (course distances) makes one group of three spots
// across the road halfway between them: one on the racing line down the middle and one to
// either side, so a rider can ride for an item or round it. Like the riders' lines, the spots
// keep clear of the course's barriers and cones.
#include "shell/GameTypes.h"

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}
namespace bike {
class Power_Ups;
}

namespace scenes {

class TrackLayout;

/// Metres right of the centre line of a group's spots: the middle one, then either side,
/// as fractions of the road's width.
inline constexpr float kItemSideSpot = 0.3f;

/// The colour of an item of `kind`, the same on the course and on the HUD.
glm::vec4 itemColour(shell::TypeItem kind);
/// Where along the course (m) the group of an item spot pair `from`, `to` (m) stands: halfway
/// between them, the short way over the start line when `to` comes before `from`.
float itemSpotsAt(const TrackLayout& track, float from, float to);
/// Builds the items of `track` into the scene being built; returns its Power_Ups.
bike::Power_Ups& buildTrackItems(const TrackLayout& track);
/// One item template of `kind` (inactive under `parent`): what the deal copies onto the course.
engine::GameObject& buildItemTemplate(shell::TypeItem kind, engine::GameObject& parent);

}  // namespace scenes
