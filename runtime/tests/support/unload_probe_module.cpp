// A module that leaves behind, on purpose, what a careless game leaves at
// unload: values and filters it handed to the host, a focused object it
// dropped, an object kept alive only by its own listener, and objects left
// on the stage: one the runtime made for it (its class and its shared
// pointer are the runtime's), one made by its static initialisers.
#include "qf/filters.hpp"
#include "qf/module.hpp"
#include "qf/stage.hpp"
#include "qf/symbol_library.hpp"

namespace unload_probe {
using namespace qf;

// Made while the module is opened, before its entry runs; released by the
// module's static destructors.
std::shared_ptr<Sprite> madeAtOpening = [] {
  auto s = std::make_shared<Sprite>();
  s->name = "madeAtOpening";
  return s;
}();

class Statics : public Reflective {
public:
  Value get(std::string_view) const override { return {}; }
  bool set(std::string_view, const Value&) override { return false; }
  Value call(std::string_view m, const List&) override {
    Stage* stage = Stage::current();
    if (m == "values") {
      Object o;
      o.set("list", List{1, 2});
      o.set("bytes", Bytes{1, 2, 3});
      return o;
    }
    if (m == "filterOnStage" && stage) {
      stage->filters.push_back(filter<GlowFilter>());
      return true;
    }
    if (m == "focusAndDrop" && stage) {
      auto s = std::make_shared<Sprite>();
      stage->setFocus(s.get());
      return true;
    }
    if (m == "libraryObjectOnStage" && stage) {
      std::string xml = R"(<library><symbol name="Dot" kind="shape"><fill color="#FF0000"/>)"
                        R"(<rect x="0" y="0" width="4" height="4"/></symbol></library>)";
      std::string err;
      auto bytes = packSymbolLibrary({{"library.xml", std::vector<std::uint8_t>(xml.begin(), xml.end())}}, &err);
      auto library = bytes ? SymbolLibrary::load(*bytes, &err) : nullptr;
      auto dot = library ? library->create("Dot") : nullptr;
      if (!dot) return false;
      dot->name = "moduleDot";
      stage->addChild(dot);
      return true;
    }
    if (m == "openingObjectOnStage" && stage) {
      stage->addChild(madeAtOpening);
      return true;
    }
    if (m == "selfListener") {
      auto s = std::make_shared<Sprite>();
      s->on("never", [s](Event&) {});
      return true;
    }
    return {};
  }
  bool has(std::string_view) const override { return true; }
};

} // namespace unload_probe

QF_MODULE_ENTRY { exports.classes.add("unload.Probe", std::make_shared<unload_probe::Statics>()); }
