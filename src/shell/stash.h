#pragma once
// A named stash of handles (timers, transitions, tweens) that a page empties when it hides.
#include <map>
#include <string>
#include <vector>

namespace shell {

template <class Handle>
class Stash {
 public:
  // Storing under a name in use replaces the entry callers see. With `keepReplaced`, the replaced
  // handle is still cancelled by the next cancelAll, so it can never fire on a later page.
  explicit Stash(bool keepReplaced = false) : keepReplaced_(keepReplaced) {}

  void set(const std::string& name, Handle h) {
    auto it = entries_.find(name);
    if (it != entries_.end() && keepReplaced_) replaced_.push_back(it->second);
    entries_[name] = std::move(h);
  }
  const Handle* get(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
  }
  bool has(const std::string& name) const { return entries_.count(name) > 0; }
  bool empty() const { return entries_.empty(); }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& [n, h] : entries_) out.push_back(n);
    return out;
  }

  // Applies `stop` to every handle stored since the last call, then starts a new empty stash.
  template <class Stop>
  void cancelAll(Stop stop) {
    auto entries = std::move(entries_);
    auto replaced = std::move(replaced_);
    entries_.clear();
    replaced_.clear();
    for (auto& h : replaced) stop(h);
    for (auto& [n, h] : entries) stop(h);
  }

 private:
  bool keepReplaced_;
  std::map<std::string, Handle> entries_;
  std::vector<Handle> replaced_;
};

}  // namespace shell
