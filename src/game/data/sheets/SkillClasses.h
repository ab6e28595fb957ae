#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mageborn {

// How a skill reaches its monsters.
enum class SkillShape {
  ForwardStrike,  // a box swept ahead of the player, nearest first
  ForwardDash,    // the same box, and the player moves to its end (stopping before walls)
  StrikeAround,   // a circle around the player; no movement lock
  LeapStrike,     // a jump up, hitting monsters above; one or more reaches
};

// One skill class: what a SkillTable row's `skillclassname` names. The row gives the numbers
// (range, target count, damage, cooldown, effects); the class gives the shape and these values.
struct SkillClass {
  std::string_view name;
  SkillShape shape = SkillShape::ForwardStrike;
  float damageApplyInterval = 0.07f;  // seconds between the hits of one cast
  float boxSize = 4.f;                // side of the swept box (strike, dash)
  bool attractEnemy = false;          // dash: pull the monsters behind the player; leap: under it
  float jumpPower = 0.f;              // leap
  std::vector<float> leapReaches;     // leap: how far up each strike reaches; the cooldown starts once
  std::string_view description;
};

// Every skill class the game has, in one list that the caster, the data check and the docs read.
class SkillClasses {
 public:
  static std::span<const SkillClass> All();
  // The class of this name, or null.
  static const SkillClass* Find(std::string_view name);
  // "Skill0, Skill1, ..." for messages.
  static std::string Names();
};

}  // namespace mageborn
