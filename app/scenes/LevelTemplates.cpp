#include "app/scenes/LevelTemplates.h"

#include <mutex>
#include <set>
#include <string>

#include "board/BackgroundTile.h"
#include "board/Dot.h"
#include "platform/Widgets.h"

namespace m3 {

namespace {

// Drawing order: background, obstacles under pieces, pieces, locks over pieces, effects.
constexpr int kBackgroundOrder = 0;
constexpr int kUnderPieceOrder = 1;
constexpr int kPieceOrder = 2;
constexpr int kMarkerOrder = 3;
constexpr int kLockOrder = 4;
constexpr int kEffectOrder = 5;
constexpr int kHintOrder = 6;

// Pieces still dropping in, and their bomb markers, are cut at the board's edge: they appear at
// its top row rather than in the air over the goals and the bar.
// The picture names templates draw with, each kept once for the whole run: a template holding
// only a pointer to its name is copied without allocating (every piece copies four marker
// templates).
const std::string* KeptPicture(const std::string& picture) {
  static std::mutex guard;
  static auto* kept = new std::set<std::string, std::less<>>();  // never freed: templates outlive
  const std::lock_guard lock(guard);
  return &*kept->insert(picture).first;
}

Template Picture(const std::string& name, const std::string& picture, int order, bool clipped) {
  return {name, {}, [picture = KeptPicture(picture), order, clipped](Object& o) {
            auto& sprite = o.Add<Sprite>();
            sprite.picture = *picture;
            sprite.sortingOrder = order;
            sprite.clipped = clipped;
          }};
}

}  // namespace

Template PieceTemplate(const std::string& colour, float swipeResist) {
  const Template row = Picture("Row Arrow", "marker:row", kMarkerOrder, true);
  const Template column = Picture("Column Arrow", "marker:column", kMarkerOrder, true);
  const Template adjacent = Picture("Adjacent Marker", "marker:adjacent", kMarkerOrder, true);
  const Template color = Picture("Color Bomb", "marker:color", kMarkerOrder, true);
  return {colour + " Dot", Tag(colour), [=](Object& o) {
            auto& sprite = o.Add<Sprite>();
            sprite.picture = "piece:" + colour;
            sprite.sortingOrder = kPieceOrder;
            sprite.clipped = true;
            auto& dot = o.Add<Dot>();
            dot.swipeResist = swipeResist;
            dot.rowArrow = row;
            dot.columnArrow = column;
            dot.adjacentMarker = adjacent;
            dot.colorBomb = color;
          }};
}

PieceMaker PieceMakerFor(const LevelAuthoring& authored) {
  const float resist = authored.swipeResist;
  return [resist](const std::string& colour) { return PieceTemplate(colour, resist); };
}

Template BackgroundTileTemplate() {
  return Picture("Background Tile", "tile:background", kBackgroundOrder, false);
}

Template ObstacleTemplate(TileKind kind, const LevelAuthoring& authored) {
  const std::string name = TileKindName(kind);
  const auto tag = authored.tags.find(kind);
  const auto hp = authored.hitPoints.find(kind);
  const int hitPoints = hp != authored.hitPoints.end() ? hp->second : 1;
  const int order = kind == TileKind::Lock ? kLockOrder : kUnderPieceOrder;
  return {name + " Tile", Tag(tag != authored.tags.end() ? tag->second : name),
          [name, order, hitPoints](Object& o) {
            auto& sprite = o.Add<Sprite>();
            sprite.picture = "tile:" + name;
            sprite.sortingOrder = order;
            o.Add<BackgroundTile>().hitPoints = hitPoints;
          }};
}

Template DestroyEffectTemplate() {
  return Picture("Destroy Effect", "effect:burst", kEffectOrder, false);
}

Template HintTemplate() { return Picture("Hint", "effect:hint", kHintOrder, false); }

}  // namespace m3
