// soundsynth SET OUTDIR: writes every sound of a game's set as OUTDIR/<name>.wav.
// soundsynth --list: the sets and their sounds.
#include "soundsynth/recipes.hpp"

#include <filesystem>
#include <fstream>
#include <iostream>

// Exits with 0 when done, 1 when a file can't be written and 2 for bad arguments or an unknown
// set.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--list") {
    for (const std::string& set : soundsynth::setNames()) {
      std::cout << set << ":";
      for (const auto& r : soundsynth::recipeSet(set)) std::cout << " " << r.name;
      std::cout << "\n";
    }
    return 0;
  }
  if (args.size() != 2) {
    std::cerr << "usage: soundsynth SET OUTDIR | soundsynth --list\n";
    return 2;
  }
  auto recipes = soundsynth::recipeSet(args[0]);
  // recipeSet answers an unknown name with an empty list, so this check comes before a folder is
  // created for it.
  if (recipes.empty()) {
    std::cerr << "soundsynth: no sound set \"" << args[0] << "\"\n";
    return 2;
  }
  std::filesystem::path dir = args[1];
  std::error_code ec;
  // The error code keeps a filesystem error from throwing; if the folder is absent afterwards,
  // opening the first file fails and the loop reports it.
  std::filesystem::create_directories(dir, ec);
  for (const auto& r : recipes) {
    auto bytes = r.make().wav(r.channels);
    std::ofstream out(dir / (r.name + ".wav"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
      std::cerr << "soundsynth: cannot write " << (dir / (r.name + ".wav")).string() << "\n";
      return 1;
    }
  }
  return 0;
}
