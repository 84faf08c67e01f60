#pragma once
// The book's plan: every page's number, scene, kind, genre, animal and kind of turn, written here
// only. The page folders and the composition root read it (the root hands the framework the chain
// of pages), and so does the asset generator: data only, no engine.
#include <array>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace plan {

enum class Genre { Standard, Rock, RhythmAndBlues, Gospel, HipHop };
enum class Animal { Cow, Horse, Pig };

enum class PageKind {
  Home,       // a genre's home: play, the chooser, the genre's loop
  Verse,      // an animal sings the genre's verse
  Chooser,    // the five genres
  Options,    // the template alone
  Recorder,   // the voice recorder
  Colouring,  // finger painting
  Help,
  About
};

enum class Place {
  Chain,   // page `number` of the chain swipes move through
  Beside,  // outside the chain; auto-play and preload go on from it as from page `number`
  Alone    // outside the chain: a chain of its own one page
};

enum class TurnKind {
  Standard,    // turns only when the target differs from the page
  LastOfGenre  // every swipe with a direction turns: back, or to the genre's home
};

struct PlannedPage {
  int number = 0;
  std::string_view scene;
  PageKind kind;
  Place place = Place::Chain;
  std::optional<Genre> genre = std::nullopt;    // homes and verses
  std::optional<Animal> animal = std::nullopt;  // verses: the animal shown
  TurnKind turn = TurnKind::Standard;
  // A step of two turns over a page; the page also removes the one it steps to.
  int forwardStep = 1, backStep = 1;
};

// Rows of the plan.
constexpr PlannedPage homePage(int n, std::string_view scene, Genre g) {
  return {.number = n, .scene = scene, .kind = PageKind::Home, .genre = g};
}
constexpr PlannedPage versePage(int n, std::string_view scene, Genre g, Animal a, int forwardStep = 1) {
  return {.number = n, .scene = scene, .kind = PageKind::Verse, .genre = g, .animal = a, .forwardStep = forwardStep};
}
constexpr PlannedPage lastVersePage(int n, std::string_view scene, Genre g, Animal a, int backStep = 1) {
  PlannedPage p = versePage(n, scene, g, a);
  p.turn = TurnKind::LastOfGenre;
  p.backStep = backStep;
  return p;
}

// The chain in page order, then the pages outside it.
inline constexpr std::array kPages = {
    homePage(1, "page_1", Genre::Standard),
    versePage(2, "page_2", Genre::Standard, Animal::Cow),
    versePage(3, "page_3", Genre::Standard, Animal::Horse),
    lastVersePage(4, "page_4", Genre::Standard, Animal::Pig),
    PlannedPage{.number = 5, .scene = "select", .kind = PageKind::Chooser},
    homePage(6, "page_6", Genre::Rock),
    versePage(7, "page_7", Genre::Rock, Animal::Cow),
    versePage(8, "page_8", Genre::Rock, Animal::Horse),
    lastVersePage(9, "page_9", Genre::Rock, Animal::Pig),
    homePage(10, "page_10", Genre::RhythmAndBlues),
    versePage(11, "page_11", Genre::RhythmAndBlues, Animal::Cow),
    versePage(12, "page_12", Genre::RhythmAndBlues, Animal::Horse),
    lastVersePage(13, "page_13", Genre::RhythmAndBlues, Animal::Pig),
    // The cow steps over the horse, the pig back over it.
    homePage(14, "page_14", Genre::Gospel),
    versePage(15, "page_15", Genre::Gospel, Animal::Cow, 2),
    versePage(16, "page_16", Genre::Gospel, Animal::Horse),  // sung over the duck recording
    lastVersePage(17, "page_17", Genre::Gospel, Animal::Pig, 2),
    PlannedPage{.number = 18, .scene = "page_18", .kind = PageKind::Options},
    PlannedPage{.number = 19, .scene = "page_19", .kind = PageKind::Recorder},
    homePage(20, "page_20", Genre::HipHop),
    versePage(21, "page_21", Genre::HipHop, Animal::Cow),
    versePage(22, "page_22", Genre::HipHop, Animal::Horse),
    lastVersePage(23, "page_23", Genre::HipHop, Animal::Pig),
    PlannedPage{.number = 5, .scene = "more_apps", .kind = PageKind::Colouring, .place = Place::Beside},
    PlannedPage{.scene = "help", .kind = PageKind::Help, .place = Place::Alone},
    PlannedPage{.scene = "about", .kind = PageKind::About, .place = Place::Alone},
};

inline constexpr int kChainLength = [] {
  int n = 0;
  for (const auto& p : kPages) n += p.place == Place::Chain ? 1 : 0;
  return n;
}();

// Page `number` of the chain, or null outside 1..kChainLength.
constexpr const PlannedPage* chainPage(int number) {
  for (const auto& p : kPages)
    if (p.place == Place::Chain && p.number == number) return &p;
  return nullptr;
}
// In page order: the chain's k-th row is page k.
static_assert([] {
  int k = 0;
  for (const auto& p : kPages)
    if (p.place == Place::Chain && p.number != ++k) return false;
  return true;
}(), "the chain's pages are numbered 1 to its length in order");

// The scene of page `number` of the chain; empty outside it.
constexpr std::string_view chainScene(int number) {
  const PlannedPage* p = chainPage(number);
  return p ? p->scene : std::string_view{};
}
// The first page of that kind: the one page of every kind but homes and verses.
constexpr const PlannedPage& pageOfKind(PageKind kind) {
  for (const auto& p : kPages)
    if (p.kind == kind) return p;
  throw std::logic_error("no page of that kind");
}
constexpr const PlannedPage& homeOf(Genre genre) {
  for (const auto& p : kPages)
    if (p.kind == PageKind::Home && p.genre == genre) return p;
  throw std::logic_error("no home of that genre");
}

}  // namespace plan
