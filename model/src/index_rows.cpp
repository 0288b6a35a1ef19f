// Row arithmetic of the index view as the commands use it.
#include "index_rows.h"

#include <algorithm>

int effectiveThumbsPerRow(int thumbsPerRow) {
    return thumbsPerRow > 0 ? thumbsPerRow : 1;
}

std::int32_t totalRowsFor(std::uint32_t photoCount, int thumbsPerRow) {
    const std::uint32_t perRow = static_cast<std::uint32_t>(effectiveThumbsPerRow(thumbsPerRow));
    return static_cast<std::int32_t>((photoCount + perRow - 1) / perRow);
}

std::int32_t updateTotalRows(MainWindowState& state, const PhotoStore& store) {
    state.totalRows = totalRowsFor(store.photoCount, state.thumbsPerRow);
    return state.totalRows;
}

bool nextRow(MainWindowState& state, const PhotoStore& store) {
    const std::int32_t lastRow = updateTotalRows(state, store) - 1;
    bool repaint = false;
    if (state.topRow < lastRow) {
        state.topRow += 1;
        setEnable(state, NavBar, EnableSet, NavBits::Previous);
        repaint = true;
    }
    if (state.topRow >= lastRow) {
        // With no rows at all the first row stays the top one: a negative row would make the
        // view start drawing before the first record.
        state.topRow = std::max(lastRow, 0);
        setEnable(state, NavBar, EnableClear, NavBits::Next);
    }
    return repaint;
}

bool previousRow(MainWindowState& state, const PhotoStore& store) {
    updateTotalRows(state, store);
    bool repaint = false;
    if (state.topRow > 0) {
        setEnable(state, NavBar, EnableSet, NavBits::Next);
        state.topRow -= 1;
        repaint = true;
    }
    if (state.topRow <= 0) {
        state.topRow = 0;
        setEnable(state, NavBar, EnableClear, NavBits::Previous);
    }
    return repaint;
}

namespace {

constexpr std::uint32_t kPreviousAndNext = NavBits::Previous | NavBits::Next;

// The first-row part shared by both rules: one row disables both, several enable Next, none
// enables both.
void navOnFirstRow(MainWindowState& state, std::int32_t rows) {
    if (rows == 1) {
        setEnable(state, NavBar, EnableClear, kPreviousAndNext);
    } else if (rows > 1) {
        setEnable(state, NavBar, EnableSet, NavBits::Next);
    } else {
        setEnable(state, NavBar, EnableSet, kPreviousAndNext);
    }
}

} // namespace

void navAfterIndexReceived(MainWindowState& state, const PhotoStore& store) {
    const std::int32_t rows = updateTotalRows(state, store);
    const std::int32_t top = state.topRow;
    if (top == 0) {
        navOnFirstRow(state, rows);
    } else if (1 < top && top < rows - 1) {
        setEnable(state, NavBar, EnableSet, kPreviousAndNext);
    } else if (top == rows - 1 && rows > 1) {
        setEnable(state, NavBar, EnableClear, NavBits::Next);
    } else {
        setEnable(state, NavBar, EnableSet, kPreviousAndNext);
    }
}

void navAfterReturnToIndex(MainWindowState& state, const PhotoStore& store) {
    const std::int32_t rows = updateTotalRows(state, store);
    const std::int32_t top = state.topRow;
    if (top == rows - 1 && rows > 1) {
        setEnable(state, NavBar, EnableSet, NavBits::Previous);
    } else if (top == 0) {
        navOnFirstRow(state, rows);
    } else {
        setEnable(state, NavBar, EnableSet, kPreviousAndNext);
    }
}

QRect invalidateThumbnail(std::uint32_t i, const MainWindowState& state) {
    const long long perRow = effectiveThumbsPerRow(state.thumbsPerRow);
    const long long r = static_cast<long long>(i) - perRow * state.topRow;
    // Floored division: a record above the first visible row gets a row above the view.
    long long row = r / perRow;
    long long column = r % perRow;
    if (column < 0) {
        column += perRow;
        row -= 1;
    }
    // Far-off cells (only with absurd sizes) are kept inside int range; they stay off screen.
    const long long left = std::clamp(kCellPitchX * column + 21, -(1LL << 30), 1LL << 30);
    const long long top = std::clamp(kCellPitchY * row + 26, -(1LL << 30), 1LL << 30);
    return QRect(static_cast<int>(left), static_cast<int>(top), 113 - 21, 144 - 26);
}

std::uint8_t cellRecordIndex(int topRow, int row, int column, int thumbsPerRow,
                             std::uint32_t photoCount) {
    // The index is 8 bits wide: the sum wraps at 256 (computed unsigned, where wrapping is
    // defined, and then cut to its low 8 bits).
    const std::uint32_t perRow = static_cast<std::uint32_t>(effectiveThumbsPerRow(thumbsPerRow));
    const std::uint32_t sum =
        (static_cast<std::uint32_t>(topRow) + static_cast<std::uint32_t>(row)) * perRow +
        static_cast<std::uint32_t>(column);
    const auto index = static_cast<std::uint8_t>(sum);
    return index < photoCount ? index : 0;
}
