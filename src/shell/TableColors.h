#pragma once
// TableColors: the colours the play scene's table can take, chosen on the settings screen. Each
// is calm and far from the colours of most photos, so pieces stand out on it; one is light, for
// dark pictures. The surround is the screen around the board, keeping the white buttons legible.

#include <array>

#include "catalogue/AppSettings.h"
#include "platform/ui/Color.h"

namespace pellamo {

struct TableColor {
    /// Localisation token of the colour's name (section "UI").
    const char* token;
    /// The board's own table.
    platform::Color table;
    /// The screen around the board and the docks.
    platform::Color surround;
};

struct TableColors {
    /// Every offered colour, in the order the settings screen shows them; index 0 is the default.
    static constexpr std::array<TableColor, AppSettings::kTableColorCount> kAll{{
        {"Table_Color_Ocean", {0.09f, 0.22f, 0.33f, 1.0f}, {0.16f, 0.36f, 0.52f, 1.0f}},
        {"Table_Color_Felt", {0.07f, 0.25f, 0.17f, 1.0f}, {0.14f, 0.39f, 0.28f, 1.0f}},
        {"Table_Color_Slate", {0.13f, 0.14f, 0.17f, 1.0f}, {0.26f, 0.28f, 0.32f, 1.0f}},
        {"Table_Color_Walnut", {0.26f, 0.16f, 0.10f, 1.0f}, {0.40f, 0.29f, 0.22f, 1.0f}},
        {"Table_Color_Plum", {0.21f, 0.12f, 0.26f, 1.0f}, {0.36f, 0.24f, 0.43f, 1.0f}},
        {"Table_Color_Linen", {0.91f, 0.88f, 0.81f, 1.0f}, {0.53f, 0.48f, 0.41f, 1.0f}},
    }};

    /// The colour at `index`, or the default for an index out of range.
    static constexpr const TableColor& Get(int index) {
        return index >= 0 && index < static_cast<int>(kAll.size()) ? kAll[static_cast<size_t>(index)] : kAll[0];
    }
    /// The colour the settings hold now.
    static const TableColor& Current() { return Get(AppSettings::TableColor()); }
};

} // namespace pellamo
