#pragma once

#include "engine/compiler/AutoShowParams.h"

#include <QJsonObject>

#include <cstdint>
#include <cstdio>
#include <string>

namespace corvala::cli {

// Show parameters, backgrounds and colours in words, for archive-info and
// project-info: the words of the style files for effects, positions and scale
// options, colours as RRGGBB everywhere (whatever order a file keeps them in),
// and the style whose values the show holds. The same facts as JSON for scripts.

// A COLORREF (0x00BBGGRR, as files keep colours) as "RRGGBB".
std::string colourText(std::uint32_t colorref);
// 0 none, 1 wallpaper, 2 image.
std::string backgroundTypeWord(std::uint32_t type);
// 0 center, 1 stretch, 2 tile.
std::string layoutWord(std::uint32_t layout);

// The show's lines: style, timing, effects, placement, scale; each "name: text".
void printShow(std::FILE* to, const compiler::AutoShowParams::Info& info);
QJsonObject showJson(const compiler::AutoShowParams::Info& info);

// "colour 102030, image none, layout center".
std::string backgroundText(std::uint32_t colour, std::uint32_t type, std::uint32_t layout);
QJsonObject backgroundJson(std::uint32_t colour, std::uint32_t type, std::uint32_t layout);

// The object as one line of compact JSON, then a line end.
void printJson(const QJsonObject& object);

} // namespace corvala::cli
