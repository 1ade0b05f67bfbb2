/*
 * Supplies the default answers of Reflective, a registry of classes by qualified name, and a
 * wrapper that runs calls as host code. The defaults yield an empty value or false, so a subclass
 * overrides just what it supports. The wrapper enters a null domain scope before it forwards a
 * call to its target.
 */
#include "qf/reflect.hpp"

#include "qf/domain.hpp"

namespace qf {

Reflective::~Reflective() = default;
Value Reflective::get(std::string_view) const { return {}; }
bool Reflective::set(std::string_view, const Value&) { return false; }
Value Reflective::call(std::string_view, const List&) { return {}; }
bool Reflective::has(std::string_view) const { return false; }

// Adding a name again replaces its earlier entry.
void ClassRegistry::add(std::string qualifiedName, std::shared_ptr<Reflective> statics) {
  classes_[std::move(qualifiedName)] = std::move(statics);
}

std::shared_ptr<Reflective> ClassRegistry::find(std::string_view qualifiedName) const {
  auto it = classes_.find(qualifiedName);
  return it == classes_.end() ? nullptr : it->second;
}

namespace {
class HostObject final : public Reflective {
public:
  explicit HostObject(std::shared_ptr<Reflective> t) : target_(std::move(t)) {}
  Value get(std::string_view m) const override {
    // The scope ends only after the target has returned, so the whole call runs under it.
    Domain::Scope host(nullptr);
    return target_->get(m);
  }
  bool set(std::string_view m, const Value& v) override {
    Domain::Scope host(nullptr);
    return target_->set(m, v);
  }
  Value call(std::string_view m, const List& args) override {
    Domain::Scope host(nullptr);
    return target_->call(m, args);
  }
  bool has(std::string_view m) const override {
    Domain::Scope host(nullptr);
    return target_->has(m);
  }

private:
  std::shared_ptr<Reflective> target_;
};
} // namespace

// Null stays null, so a wrapper always has a target to forward to.
std::shared_ptr<Reflective> asHostObject(std::shared_ptr<Reflective> target) {
  return target ? std::make_shared<HostObject>(std::move(target)) : nullptr;
}

} // namespace qf
