#pragma once

#include "media/art/Art.h"
#include "media/art/PieceStyle.h"

// The recipes behind the picture catalogue, one file for each family of pictures.
namespace m3::art {

inline constexpr int kCellPixels = 128;

// PieceArt.cpp
RgbaImage DrawPiece(const PieceStyle& style);
// The outline of a piece of the given shape, centred, about `radius` from centre to edge.
Shape PieceOutline(PieceShape shape, Point centre, Unit radius);

// MarkerArt.cpp
RgbaImage DrawRowMarker();
RgbaImage DrawColumnMarker();
RgbaImage DrawAdjacentMarker();
RgbaImage DrawColorBomb();

// TileArt.cpp
RgbaImage DrawBackgroundTile();
RgbaImage DrawBreakableTile();
RgbaImage DrawLockTile();
RgbaImage DrawConcreteTile();
RgbaImage DrawSlimeTile();

// EffectArt.cpp
RgbaImage DrawBurst();
RgbaImage DrawHintGlow();

// InterfaceArt.cpp
RgbaImage DrawPanel();
RgbaImage DrawButton(bool enabled);
RgbaImage DrawStar(bool filled);
RgbaImage DrawBarBack();
RgbaImage DrawBarFill();
RgbaImage DrawLevelButton(bool locked);

// IconArt.cpp
RgbaImage DrawPauseIcon();
RgbaImage DrawSoundIcon(bool on);
// A padlock filling the given box (shared by the lock tile and locked level buttons).
void DrawPadlock(Canvas& canvas, Point topLeft, Unit size);

}  // namespace m3::art
