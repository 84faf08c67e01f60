/*
 * Keeps named values in a file that is read again for each operation. `load` sorts what it finds
 * into a kind, and that kind decides whether values come from the file or from `held_`, and
 * whether the file may be replaced. While the file is unreadable, `set` gathers values in `held_`;
 * the first later save that succeeds merges them into the file.
 */
#include "shell/variables_store.h"

#include "platform/core/log.h"

namespace shell {

namespace {

std::optional<nlohmann::json> lookup(const std::optional<StoredVariables>& list, const std::string& name) {
  if (!list) return std::nullopt;
  // The first entry of the name decides, and a stored null looks the same to callers as a missing
  // variable.
  for (const auto& r : *list)
    if (r.name == name) return r.value.is_null() ? std::nullopt : std::optional(r.value);
  return std::nullopt;
}

// Replaces the value of every variable of that name, or appends the variable.
void put(StoredVariables& list, const StoredVariable& record) {
  // The loop runs on after a match, so duplicates of a name in the file all end up with the same
  // value.
  bool found = false;
  for (auto& r : list) {
    if (r.name == record.name) {
      r.value = record.value;
      found = true;
    }
  }
  if (!found) list.push_back(record);
}

}  // namespace

VariablesStore::Content VariablesStore::load() const {
  using Kind = Content::Kind;
  using Status = plat::FileRead::Status;
  auto file = docs_.load(kFile, kVariablesFileMaxBytes);
  switch (file.status) {
    case Status::Missing: return {Kind::Missing, std::nullopt, {}};
    case Status::Unreadable: return {Kind::Unreadable, std::nullopt, file.problem};
    // Too large counts as damaged, not unreadable, so a later save may replace the file once a
    // copy is kept.
    case Status::TooLarge: return {Kind::Damaged, std::nullopt, "larger than the store may be (" + file.problem + ")"};
    case Status::Read: break;
  }
  // This test must precede decoding: the initial content is not JSON and would otherwise be
  // classed as damaged.
  if (isVariablesFileInitial(file.text)) return {Kind::Initial, std::nullopt, {}};
  auto list = decodeVariablesFile(file.text);
  if (!list) return {Kind::Damaged, std::nullopt, "not a list of variables"};
  return {Kind::List, std::move(list), {}};
}

std::optional<StoredVariables> VariablesStore::listOf(const Content& c) const {
  if (c.kind == Content::Kind::List) return c.list;
  if (c.kind == Content::Kind::Unreadable) return held_;
  return std::nullopt;
}

// One line while the file stays unreadable or damaged, however often it is read.
void VariablesStore::report(const Content& c) {
  using Kind = Content::Kind;
  // A good read or a missing file rearms the message, so a later problem is logged again.
  if (c.kind != Kind::Unreadable && c.kind != Kind::Damaged) {
    reported_ = false;
    return;
  }
  if (reported_) return;
  reported_ = true;
  if (c.kind == Kind::Unreadable)
    plat::log(std::string("variables store: cannot read ") + docs_.path(kFile) + " (" + c.problem +
              "); it is left as it is and this run's values are kept in memory only");
  else
    plat::log(std::string("variables store: ") + docs_.path(kFile) + " is damaged (" + c.problem +
              "); its values are not used, and a copy is kept beside it before it is replaced");
}

bool VariablesStore::write(const std::string& content) {
  if (docs_.write(kFile, content)) return true;
  plat::log(std::string("variables store: ") + kFile + " not written; it stays as it was");
  return false;
}

bool VariablesStore::replace(const Content& now, const std::string& content) {
  if (now.kind == Content::Kind::Unreadable) return false;
  if (now.kind == Content::Kind::Damaged) {
    // The copy comes before the write, and without it nothing is written, so the damaged content
    // is not lost.
    auto kept = docs_.keepCopy(kFile, kDamagedSuffix);
    if (!kept) {
      plat::log(std::string("variables store: the damaged ") + kFile + " could not be kept; it is not replaced");
      return false;
    }
    plat::log(std::string("variables store: the damaged ") + kFile + " is kept as " + docs_.path(*kept));
  }
  return write(content);
}

void VariablesStore::reload() {
  const auto now = load();
  report(now);
  lastRead = listOf(now);
}

void VariablesStore::open() {
  docs_.removeStaleTemporaries(kFile);
  // Only a missing file is started afresh: one that is there is never written over unread.
  if (load().kind == Content::Kind::Missing) write(std::string(kVariablesFileInitial));
  reload();
}

std::optional<nlohmann::json> VariablesStore::get(const std::string& name) {
  reload();
  return lookup(lastRead, name);
}

std::optional<nlohmann::json> VariablesStore::peek(const std::string& name) const {
  // Unlike `get`, this neither logs nor changes `lastRead`, which is what lets it be const.
  return lookup(listOf(load()), name);
}

void VariablesStore::set(const std::string& name, const nlohmann::json& value) {
  const StoredVariable record{name, value};
  const auto now = load();
  report(now);
  if (now.kind == Content::Kind::Unreadable) {
    // Writing now could replace variables we cannot see.
    if (!held_) held_.emplace();
    put(*held_, record);
    lastRead = held_;
    return;
  }
  // The initial content, a missing or a damaged file start a new list.
  StoredVariables list = now.kind == Content::Kind::List ? *now.list : StoredVariables{};
  // Held values overwrite the file's, and the new record goes last so that it wins. With a=1 in
  // the file and a=2, b=3 held, setting b to 4 saves a=2, b=4.
  if (held_)
    for (const auto& r : *held_) put(list, r);
  put(list, record);
  // A failed save leaves `held_` in place, so the next `set` tries those values again.
  if (replace(now, encodeVariablesFile(list))) held_.reset();
  // Reading back makes `lastRead` show what the file really holds, even when the save failed.
  reload();
}

void VariablesStore::reset() {
  // Held values go first; otherwise the next successful `set` would bring them back after the
  // reset.
  held_.reset();
  const auto now = load();
  report(now);
  replace(now, std::string(kVariablesFileInitial));
}

}  // namespace shell
