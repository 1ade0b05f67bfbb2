#pragma once
// A field on a hand-driven clock and random source, with every request it
// makes of its page written down in order.
#include "field.hpp"

#include <memory>
#include <string>
#include <vector>

namespace bubble_test {

struct Recorder : bubble::FieldEvents {
  std::vector<std::string> log;
  std::vector<bubble::Sound> sounds;
  long long lastScore = 0;
  double* clock = nullptr;
  void note(const std::string& what) { log.push_back(std::to_string(long(*clock)) + " " + what); }
  void reportGameState(const std::string& s) override { note("state " + s); }
  void show3rdPartyAd(const std::string& l) override { note("ad " + l); }
  void play(bubble::Sound s) override { sounds.push_back(s); }
  void showLevel(int level) override { note("level " + std::to_string(level)); }
  void showWin() override { note("win"); }
  void showGameOver() override { note("game over"); }
  void hideMessage() override { note("hide"); }
  void scoreChanged(long long s) override { lastScore = s; }
  void showPlayAgain() override { note("play again"); }
  int count(bubble::Sound s) const {
    int n = 0;
    for (auto x : sounds) n += x == s;
    return n;
  }
};

struct FieldRig {
  explicit FieldRig(bool arcade = false, double randomValue = 0.5) : random(randomValue) {
    events.clock = &now;
    bubble::Field::Options o;
    o.arcade = arcade;
    o.random = [this] { return random; };
    o.clock = [this] { return now; };
    o.paused = [this] { return paused; };
    o.events = &events;
    field = std::make_unique<bubble::Field>(o);
  }
  // Moves the clock on in 1 ms ticks, as the page's timer does.
  void run(double ms) {
    for (double end = now + ms; now < end;) {
      now += 1;
      field->tick();
    }
  }
  double now = 0, random;
  bool paused = false;
  Recorder events;
  std::unique_ptr<bubble::Field> field;
};

// A row of `length` cells: `colour` in the columns listed, empty elsewhere.
inline std::vector<int> row(int length, std::initializer_list<int> cells, int colour) {
  std::vector<int> r(std::size_t(length), -1);
  for (int c : cells) r[std::size_t(c)] = colour;
  return r;
}

} // namespace bubble_test
