#include "txt_table.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>

#include "txt_gui.h"
#include "txt_main.h"
#include "txt_redraw.h"
#include "txt_separator.h"
#include "txt_strut.h"

txt_widget_t txt_table_overflow_right;
txt_widget_t txt_table_overflow_down;
txt_widget_t txt_table_empty;
txt_widget_t txt_table_eol;

namespace
{

// Column widths and row heights of one size calculation.
struct Sizes
{
    std::vector<unsigned int> columns;
    std::vector<unsigned int> rows;
};

// A cell's natural size, as its last size calculation gave it; single when
// the widget covers its own cell only, so that it sizes its row and column
// directly.
struct CellSize
{
    unsigned int w = 0, h = 0;
    bool single = false;
};

} // namespace

// What a table measured, kept from one size calculation to the next and
// brought up to date from what changed in between: the cells as they were
// (compared, never followed: they may be gone), the natural size of each,
// the row heights and column widths that the cells covering one cell give
// (their maxima), which rows hold a widget that spans cells, and the
// widgets its last layout placed.
struct txt_table_sizes_s
{
    bool valid = false;                        // nothing changed since the last measurement
    bool measure_all = true;                   // nothing measured can be taken over
    bool cells_moved = false;                  // cells were added, removed or moved
    std::vector<const txt_widget_t *> changed; // cells whose widgets changed
    int columns = 0;
    std::vector<const txt_widget_t *> cells;
    std::vector<CellSize> cell_sizes;
    std::vector<unsigned int> row_base, column_base;
    std::vector<char> row_spans;
    Sizes sizes;
    std::vector<long long> row_top; // from the table's top; one more than rows
    // rows first to end - 1 and extra_row (or -1) were placed; after a full
    // measurement any row may hold placed widgets (all_placed)
    int first = 0, end = 0, extra_row = -1;
    bool all_placed = true;
    std::vector<std::pair<txt_widget_t *, int>> placed; // with their cell index
    // rows measured anew since the last layout: their widgets may lie anywhere
    int moved_first = 0, moved_end = 0;
};

namespace
{

// Where the widgets of rows that are not laid out go: no cell of the screen
// and no clip area meets them there.
constexpr int kOffScreen = -0x4000;

struct Span
{
    int w, h;
};

txt_table_t *AsTable(void *table)
{
    return static_cast<txt_table_t *>(table);
}

bool IsActualWidget(const txt_widget_t *cell)
{
    return cell != nullptr && cell != &txt_table_overflow_right && cell != &txt_table_overflow_down;
}

bool IsSeparator(const txt_widget_t *cell)
{
    return IsActualWidget(cell) && cell->widget_class == &txt_separator_class;
}

bool IsTable(const txt_widget_t *cell)
{
    return IsActualWidget(cell) && cell->widget_class == &txt_table_class;
}

int NumRows(const txt_table_t *table)
{
    return (table->num_widgets + table->columns - 1) / table->columns;
}

bool CellExists(const txt_table_t *table, int x, int y)
{
    return x >= 0 && x < table->columns && y >= 0 &&
           static_cast<long long>(y) * table->columns + x < table->num_widgets;
}

// The cell at (x, y), or null when there is none.
txt_widget_t *CellAt(const txt_table_t *table, int x, int y)
{
    return CellExists(table, x, y) ? table->widgets[y * table->columns + x] : nullptr;
}

txt_widget_t *SelectedCell(const txt_table_t *table)
{
    return CellAt(table, table->selected_x, table->selected_y);
}

// The cell array has room for at least bit_ceil(num_widgets) cells, so it
// grows whenever the count reaches a power of two: appends stay linear.
void AppendCell(txt_table_t *table, txt_widget_t *cell)
{
    const unsigned int n = static_cast<unsigned int>(table->num_widgets);

    if (n == 0 || std::has_single_bit(n))
    {
        auto *grown = new txt_widget_t *[std::max(2 * n, 1u)];
        std::copy(table->widgets, table->widgets + n, grown);
        delete[] table->widgets;
        table->widgets = grown;
    }
    table->widgets[table->num_widgets++] = cell;
    TXT_WidgetChanged(table);
}

void FillRowWithOverflow(txt_table_t *table)
{
    while (table->num_widgets % table->columns != 0)
    {
        AppendCell(table, &txt_table_overflow_right);
    }
}

void AddStrut(txt_table_t *table)
{
    txt_strut_t *strut = TXT_NewStrut(0, 0);
    strut->widget.parent = &table->widget;
    AppendCell(table, &strut->widget);
}

// Puts a separator in place of the separator that ends the table (passing
// over the overflow cells of its row); false when the table does not end
// with one.
bool CollapseSeparator(txt_table_t *table, txt_widget_t *separator)
{
    int i = table->num_widgets - 1;

    while (i >= 0 && table->widgets[i] == &txt_table_overflow_right)
    {
        --i;
    }
    if (i < 0 || !IsSeparator(table->widgets[i]))
    {
        return false;
    }
    TXT_DestroyWidget(table->widgets[i]);
    table->widgets[i] = separator;
    separator->parent = &table->widget;
    TXT_WidgetChanged(table);
    TXT_WidgetChanged(separator);
    return true;
}

// The cells the widget at (x, y) covers: the overflow cells to its right,
// and the rows below whose cell is an overflow-down marker, as wide as the
// narrowest run of overflow cells among them.
Span CellOverflowedSize(const txt_table_t *table, int x, int y)
{
    if (!IsActualWidget(CellAt(table, x, y)))
    {
        return {0, 0};
    }
    Span span{table->columns - x, 0};
    for (int y1 = y; CellExists(table, x, y1); ++y1)
    {
        if (y1 > y && CellAt(table, x, y1) != &txt_table_overflow_down)
        {
            break;
        }
        for (int x1 = x + 1; x1 < x + span.w && CellExists(table, x1, y1); ++x1)
        {
            const txt_widget_t *cell = CellAt(table, x1, y1);
            if (cell != &txt_table_overflow_right && !(y1 > y && cell == &txt_table_overflow_down))
            {
                span.w = x1 - x;
                break;
            }
        }
        ++span.h;
    }
    return span;
}

unsigned int SumRange(const std::vector<unsigned int> &sizes, int first, int count)
{
    unsigned int sum = 0;
    for (int i = first; i < first + count; ++i)
    {
        sum += sizes[i];
    }
    return sum;
}

// Cells whose widgets changed since the last measurement: more than this
// many and the table measures every cell again.
constexpr size_t kMaxChanged = 64;

int RowsOf(size_t cells, int columns)
{
    return static_cast<int>((cells + columns - 1) / columns);
}

// Rows first to old_end - 1 of the last measurement became rows first to
// new_end - 1; the rows before are the same cells, and so are the rows
// after, moved by new_end - old_end.
struct RowChange
{
    int first, old_end, new_end;
    int first_cell, old_end_cell, new_end_cell; // the same, in cells
};

RowChange MakeRowChange(const txt_table_t *table, size_t old_count, int first, int new_end)
{
    const int columns = table->columns;
    const int count = table->num_widgets;
    const int old_end = new_end - (NumRows(table) - RowsOf(old_count, columns));
    const int old_cells = static_cast<int>(old_count);
    return {first,
            old_end,
            new_end,
            std::min({first * columns, count, old_cells}),
            std::min(old_end * columns, old_cells),
            std::min(new_end * columns, count)};
}

// The rows between the longest run of cells that stayed the same at the
// start and the longest at the end (which keeps the columns in place).
RowChange ChangedRows(const txt_table_t *table, const txt_table_sizes_t &cache)
{
    const int columns = table->columns;
    const long long old_count = static_cast<long long>(cache.cells.size());
    const long long count = table->num_widgets;
    const int rows = NumRows(table);

    if (!cache.cells_moved && old_count == count)
    {
        return MakeRowChange(table, cache.cells.size(), rows, rows);
    }
    const long long common = std::min(old_count, count);
    const long long same_start =
        std::mismatch(cache.cells.begin(), cache.cells.begin() + common, table->widgets).first -
        cache.cells.begin();
    long long same_end = 0;
    if ((count - old_count) % columns == 0)
    {
        const auto old_last = cache.cells.rbegin();
        const auto last = std::make_reverse_iterator(table->widgets + count);
        same_end = std::mismatch(old_last, old_last + (common - same_start), last).first - old_last;
    }
    return MakeRowChange(table, cache.cells.size(), static_cast<int>(same_start / columns),
                         RowsOf(static_cast<size_t>(count - same_end), columns));
}

// The widest cell covering one cell in each column, of cells first to end - 1.
std::vector<unsigned int> ColumnMaxima(const txt_table_sizes_t &cache, int first, int end)
{
    std::vector<unsigned int> maxima(cache.columns, 0);
    for (int i = first; i < end; ++i)
    {
        if (cache.cell_sizes[i].single)
        {
            unsigned int &max = maxima[i % cache.columns];
            max = std::max(max, cache.cell_sizes[i].w);
        }
    }
    return maxima;
}

// A column grows at once; it shrinks only when the cells that changed held
// its widest, and is then measured again from the sizes kept.
void MergeColumnMaxima(txt_table_sizes_t &cache, const std::vector<unsigned int> &before,
                       const std::vector<unsigned int> &after)
{
    for (int column = 0; column < cache.columns; ++column)
    {
        unsigned int &width = cache.column_base[column];
        if (after[column] >= width)
        {
            width = after[column];
        }
        else if (before[column] == width)
        {
            width = 0;
            for (size_t i = column; i < cache.cell_sizes.size(); i += cache.columns)
            {
                if (cache.cell_sizes[i].single)
                {
                    width = std::max(width, cache.cell_sizes[i].w);
                }
            }
        }
    }
}

bool WidgetChanged(const txt_table_sizes_t &cache, const txt_widget_t *widget)
{
    return std::binary_search(cache.changed.begin(), cache.changed.end(), widget);
}

// Measures the cells of a row again, taking over the natural size of each
// widget that previous finds unchanged.
template <typename F>
void MeasureRow(txt_table_t *table, txt_table_sizes_t &cache, int row, F previous)
{
    const int end = std::min((row + 1) * table->columns, table->num_widgets);
    unsigned int height = 0;
    bool spans = false;

    for (int i = row * table->columns; i < end; ++i)
    {
        txt_widget_t *widget = table->widgets[i];
        CellSize size;
        if (IsActualWidget(widget))
        {
            if (WidgetChanged(cache, widget) || !previous(i, widget, size))
            {
                TXT_CalcWidgetSize(widget);
                size = {widget->w, widget->h};
            }
            const Span span = CellOverflowedSize(table, i % table->columns, row);
            size.single = span.w == 1 && span.h == 1;
            height = size.single ? std::max(height, size.h) : height;
            spans = spans || !size.single;
        }
        cache.cell_sizes[i] = size;
    }
    cache.row_base[row] = cache.sizes.rows[row] = height;
    cache.row_spans[row] = spans;
}

template <typename T>
void Splice(std::vector<T> &v, size_t first, size_t old_end, size_t new_end, const T &value)
{
    old_end = std::min(old_end, v.size());
    if (new_end > old_end)
    {
        v.insert(v.begin() + old_end, new_end - old_end, value);
    }
    else
    {
        v.erase(v.begin() + new_end, v.begin() + old_end);
    }
    std::fill(v.begin() + first, v.begin() + new_end, value);
}

bool IsDownMarker(const txt_widget_t *cell)
{
    return cell == &txt_table_overflow_down;
}

// A widget spanning down reaches into other rows: when such a span may have
// changed, the table is measured again whole.
bool DownSpansChanged(const txt_table_t *table, const txt_table_sizes_t &cache, RowChange rows)
{
    const auto old_cells = cache.cells.begin();
    return std::any_of(old_cells + rows.first_cell, old_cells + rows.old_end_cell, IsDownMarker) ||
           std::any_of(table->widgets + rows.first_cell, table->widgets + rows.new_end_cell,
                       IsDownMarker);
}

// Replaces the measured rows that changed by the table's rows now. A widget
// moved by a row keeps its size (a row moving up or down moves the rows
// between by one).
void MeasureChangedRows(txt_table_t *table, txt_table_sizes_t &cache, RowChange rows)
{
    const int columns = table->columns;
    const int old_count = static_cast<int>(cache.cells.size());
    const int kept_end = std::min((rows.old_end + 1) * columns, old_count);
    const int kept_first = std::min(std::max(rows.first - 1, 0) * columns, kept_end);
    const std::vector<const txt_widget_t *> old_cells(cache.cells.begin() + kept_first,
                                                      cache.cells.begin() + kept_end);
    const std::vector<CellSize> old_sizes(cache.cell_sizes.begin() + kept_first,
                                          cache.cell_sizes.begin() + kept_end);
    const std::vector<unsigned int> before =
        ColumnMaxima(cache, rows.first_cell, rows.old_end_cell);

    const int first = rows.first_cell;
    const int new_end = rows.new_end_cell;
    Splice<const txt_widget_t *>(cache.cells, first, rows.old_end_cell, new_end, nullptr);
    std::copy(table->widgets + first, table->widgets + new_end, cache.cells.begin() + first);
    Splice(cache.cell_sizes, first, rows.old_end_cell, new_end, CellSize{});
    Splice(cache.row_base, rows.first, rows.old_end, rows.new_end, 0u);
    Splice(cache.sizes.rows, rows.first, rows.old_end, rows.new_end, 0u);
    Splice(cache.row_spans, rows.first, rows.old_end, rows.new_end, char{0});

    const auto moved_by_a_row = [&](int i, const txt_widget_t *widget, CellSize &size)
    {
        for (const int old : {i, i - columns, i + columns})
        {
            if (old >= kept_first && old < kept_end && old_cells[old - kept_first] == widget)
            {
                size = old_sizes[old - kept_first];
                return true;
            }
        }
        return false;
    };
    for (int row = rows.first; row < rows.new_end; ++row)
    {
        MeasureRow(table, cache, row, moved_by_a_row);
    }
    MergeColumnMaxima(cache, before, ColumnMaxima(cache, first, new_end));
}

// The row of each changed widget outside the rows that changed, in order.
std::vector<int> RowsOfChangedWidgets(const txt_table_t *table, const txt_table_sizes_t &cache,
                                      RowChange rows)
{
    const auto cells = std::span(table->widgets, table->num_widgets);
    const auto first = cells.begin() + rows.first_cell;
    const auto end = cells.begin() + rows.new_end_cell;
    std::vector<int> found;

    for (const txt_widget_t *widget : cache.changed)
    {
        auto at = std::find(cells.begin(), first, widget);
        if (at == first)
        {
            at = std::find(end, cells.end(), widget);
        }
        if (at != cells.end())
        {
            found.push_back(static_cast<int>((at - cells.begin()) / table->columns));
        }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// A row whose cells stayed in place while a widget in it changed.
void MeasureChangedRow(txt_table_t *table, txt_table_sizes_t &cache, int row)
{
    const int first = row * table->columns;
    const int end = std::min(first + table->columns, table->num_widgets);
    const std::vector<unsigned int> before = ColumnMaxima(cache, first, end);
    const auto in_place = [&](int i, const txt_widget_t *, CellSize &size)
    {
        size = cache.cell_sizes[i];
        return true;
    };
    MeasureRow(table, cache, row, in_place);
    MergeColumnMaxima(cache, before, ColumnMaxima(cache, first, end));
}

// The widgets that span cells widen their first column and heighten their
// first row by what they still lack, in cell order. The rows holding none
// have their own height.
void AddSpanningWidgets(txt_table_t *table, txt_table_sizes_t &cache, int &first_changed)
{
    Sizes &sizes = cache.sizes;
    sizes.columns = cache.column_base;

    const auto spans = [&](int from)
    {
        return static_cast<int>(
            std::find(cache.row_spans.begin() + from, cache.row_spans.end(), 1) -
            cache.row_spans.begin());
    };
    const int rows = static_cast<int>(cache.row_spans.size());
    for (int row = spans(0); row < rows; row = spans(row + 1))
    {
        sizes.rows[row] = cache.row_base[row];
        first_changed = std::min(first_changed, row);
    }
    for (int row = spans(0); row < rows; row = spans(row + 1))
    {
        for (int x = 0; x < table->columns && CellExists(table, x, row); ++x)
        {
            const CellSize &size = cache.cell_sizes[row * table->columns + x];
            if (!IsActualWidget(CellAt(table, x, row)) || size.single)
            {
                continue;
            }
            const Span span = CellOverflowedSize(table, x, row);
            const unsigned int w = SumRange(sizes.columns, x, span.w);
            const unsigned int h = SumRange(sizes.rows, row, span.h);
            sizes.columns[x] += size.w > w ? size.w - w : 0;
            sizes.rows[row] += size.h > h ? size.h - h : 0;
        }
    }
}

// Widgets the last layout placed that may be looked for in the whole table
// when they moved by more than a row; beyond, any row may hold one.
constexpr int kMaxPlacedSearches = 8;

// Where each widget the last layout placed lies now; widgets no longer in
// the table are forgotten.
void FollowPlacedWidgets(const txt_table_t *table, txt_table_sizes_t &cache, RowChange rows)
{
    const int columns = table->columns;
    const auto cells = std::span(table->widgets, table->num_widgets);
    int searches = 0;

    const auto gone = [&](std::pair<txt_widget_t *, int> &placed)
    {
        int &i = placed.second;
        if (i >= rows.old_end_cell)
        {
            i += rows.new_end_cell - rows.old_end_cell;
        }
        for (const int near : {i, i - columns, i + columns})
        {
            if (near >= 0 && near < table->num_widgets && cells[near] == placed.first)
            {
                i = near;
                return false;
            }
        }
        if (++searches > kMaxPlacedSearches)
        {
            cache.all_placed = true;
            return true;
        }
        const auto at = std::find(cells.begin(), cells.end(), placed.first);
        i = static_cast<int>(at - cells.begin());
        return at == cells.end();
    };
    std::erase_if(cache.placed, gone);
}

void ForgetMeasurement(txt_table_sizes_t &cache, int columns)
{
    cache = txt_table_sizes_t{};
    cache.columns = columns;
    cache.column_base.assign(columns, 0);
    cache.measure_all = false;
    cache.cells_moved = true;
}

// Brings the measurement up to date: the rows whose cells moved or changed
// and the rows of widgets that changed are measured again, the other rows
// and the columns keep what they had.
void UpdateMeasurement(txt_table_t *table, txt_table_sizes_t &cache)
{
    std::sort(cache.changed.begin(), cache.changed.end());
    cache.changed.erase(std::unique(cache.changed.begin(), cache.changed.end()),
                        cache.changed.end());
    if (cache.measure_all || cache.columns != table->columns ||
        DownSpansChanged(table, cache, ChangedRows(table, cache)))
    {
        ForgetMeasurement(cache, table->columns);
    }
    const RowChange rows = ChangedRows(table, cache);
    const std::vector<int> changed_rows = RowsOfChangedWidgets(table, cache, rows);

    MeasureChangedRows(table, cache, rows);
    for (int row : changed_rows)
    {
        MeasureChangedRow(table, cache, row);
    }
    int first_changed = std::min(rows.first, changed_rows.empty() ? rows.first : changed_rows[0]);
    AddSpanningWidgets(table, cache, first_changed);
    cache.row_top.resize(cache.sizes.rows.size() + 1);
    for (size_t row = first_changed; row < cache.sizes.rows.size(); ++row)
    {
        cache.row_top[row + 1] = cache.row_top[row] + cache.sizes.rows[row];
    }
    FollowPlacedWidgets(table, cache, rows);
    if (rows.first < rows.new_end)
    {
        const bool none = cache.moved_first >= cache.moved_end;
        cache.moved_first = none ? rows.first : std::min(cache.moved_first, rows.first);
        cache.moved_end = none ? rows.new_end : std::max(cache.moved_end, rows.new_end);
    }
    cache.changed.clear();
    cache.cells_moved = false;
    cache.valid = true;
}

// Measured once and then kept up to date with what changed
// (TXT_WidgetChanged), so that an unchanged table costs nothing to size and
// a changed row costs about the same in a long table as in a short one.
txt_table_sizes_t &Measured(txt_table_t *table)
{
    if (table->sizes == nullptr)
    {
        table->sizes = new txt_table_sizes_t;
    }
    txt_table_sizes_t &cache = *table->sizes;
    if (!cache.valid)
    {
        UpdateMeasurement(table, cache);
    }
    return cache;
}

const Sizes &CalcRowColSizes(txt_table_t *table)
{
    return Measured(table).sizes;
}

// The rows that meet the table's viewport, first to end - 1, by the table's
// position and its measured row heights.
std::pair<int, int> RowsInView(const txt_table_t *table, const txt_table_sizes_t &cache)
{
    const long long top = static_cast<long long>(table->view_top) - table->widget.y;
    const long long bottom = static_cast<long long>(table->view_bottom) - table->widget.y;
    const auto &row_top = cache.row_top;
    const size_t rows = cache.sizes.rows.size();

    // the first row that ends below the top, the first that starts at the bottom
    size_t first = std::upper_bound(row_top.begin() + 1, row_top.end(), top) - row_top.begin() - 1;
    size_t end =
        std::lower_bound(row_top.begin(), row_top.begin() + rows, bottom) - row_top.begin();
    first = std::min(first, rows);
    return {static_cast<int>(first), static_cast<int>(std::max(end, first))};
}

// Places a widget in its span of span_w columns at (x, y), by its alignment.
void LayoutCell(txt_widget_t *widget, int x, int y, unsigned int span_w)
{
    if (widget->align != TXT_HORIZ_LEFT)
    {
        TXT_CalcWidgetSize(widget);
        const int spare = static_cast<int>(span_w) - static_cast<int>(widget->w);
        if (widget->widget_class != &txt_separator_class)
        {
            // rounded down, also when the widget is wider than its span
            x += widget->align == TXT_HORIZ_CENTER ? static_cast<int>(std::floor(spare / 2.0))
                                                   : spare;
        }
    }
    widget->x = x;
    widget->y = y;
    TXT_LayoutWidget(widget);
}

bool SelectableCell(const txt_table_t *table, int x, int y)
{
    txt_widget_t *cell = CellAt(table, x, y);
    return IsActualWidget(cell) && TXT_SelectableWidget(cell) && cell->visible;
}

// The selectable column of the row nearest to start (to the right on a
// tie), or -1.
int FindSelectableColumn(const txt_table_t *table, int row, int start)
{
    for (int d = 0; d < table->columns; ++d)
    {
        if (SelectableCell(table, start + d, row))
        {
            return start + d;
        }
        if (SelectableCell(table, start - d, row))
        {
            return start - d;
        }
    }
    return -1;
}

void ChangeSelection(txt_table_t *table, int x, int y)
{
    if (x == table->selected_x && y == table->selected_y)
    {
        return;
    }
    const bool focused = table->widget.focused;
    TXT_MarkDesktopChanged();
    if (focused && IsActualWidget(SelectedCell(table)))
    {
        TXT_SetWidgetFocus(SelectedCell(table), 0);
    }
    table->selected_x = x;
    table->selected_y = y;
    if (focused && IsActualWidget(SelectedCell(table)))
    {
        TXT_SetWidgetFocus(SelectedCell(table), 1);
    }
}

void SelectIndex(txt_table_t *table, int i)
{
    ChangeSelection(table, i % table->columns, i / table->columns);
}

// Selects the nearest selectable column in the first row from start_row in
// steps of step (stopping at either end) that has one; false when none has.
bool SelectInRows(txt_table_t *table, int start_row, int step)
{
    for (int row = start_row; row >= 0 && row < NumRows(table); row += step)
    {
        const int column = FindSelectableColumn(table, row, table->selected_x);
        if (column >= 0)
        {
            ChangeSelection(table, column, row);
            return true;
        }
    }
    return false;
}

// Keeps the selection on a selectable cell: the nearest one in the
// selected row or the first row below it that has one. Never looks up.
void CheckValidSelection(txt_table_t *table)
{
    SelectInRows(table, table->selected_y, 1);
}

// The first selectable widget in cell order from cell i on, in steps of
// step; false when there is none before the end.
bool SelectFromIndex(txt_table_t *table, int i, int step)
{
    for (; i >= 0 && i < table->num_widgets; i += step)
    {
        if (IsActualWidget(table->widgets[i]) && TXT_SelectableWidget(table->widgets[i]))
        {
            SelectIndex(table, i);
            return true;
        }
    }
    return false;
}

// The next selectable widget in cell order (backwards with a negative
// step); false at either end, so that the key can go to the enclosing table.
bool SelectNextWidget(txt_table_t *table, int step)
{
    int i = table->selected_y * table->columns + table->selected_x + step;

    // a selection past the cells (after TXT_ClearTable) steps back from the last
    if (step < 0)
    {
        i = std::min(i, table->num_widgets - 1);
    }
    return SelectFromIndex(table, i, step);
}

// The nearest selectable cell of the selected row in steps of step.
bool SelectInRow(txt_table_t *table, int step)
{
    for (int x = table->selected_x + step; x >= 0 && x < table->columns; x += step)
    {
        if (SelectableCell(table, x, table->selected_y))
        {
            ChangeSelection(table, x, table->selected_y);
            return true;
        }
    }
    return false;
}

// Home and End: the nearest selectable column of the first (step 1) or last
// (step -1) row that has one, and a table selected there goes to the same
// end; false when the selection stayed, so that the key can go on.
bool SelectEnd(txt_table_t *table, int key, int step)
{
    const int x = table->selected_x, y = table->selected_y;

    SelectInRows(table, step > 0 ? 0 : NumRows(table) - 1, step);
    txt_widget_t *selected = SelectedCell(table);
    const bool inner_moved =
        IsActualWidget(selected) && IsTable(selected) && TXT_WidgetKeyPress(selected, key);
    return inner_moved || x != table->selected_x || y != table->selected_y;
}

void DestroyWidgetsFrom(txt_table_t *table, int first)
{
    for (int i = first; i < table->num_widgets; ++i)
    {
        if (IsActualWidget(table->widgets[i]))
        {
            TXT_DestroyWidget(table->widgets[i]);
        }
    }
}

void MoveRowOffScreen(txt_table_t *table, int row)
{
    for (int column = 0; column < table->columns; ++column)
    {
        txt_widget_t *widget = CellAt(table, column, row);
        if (IsActualWidget(widget))
        {
            widget->x = widget->y = kOffScreen;
        }
    }
}

// Places the widgets of a row, and notes them as placed.
void LayoutRow(txt_table_t *table, txt_table_sizes_t &cache,
               const std::vector<unsigned int> &columns, int row)
{
    const int y = static_cast<int>(table->widget.y + cache.row_top[row]);
    int x = table->widget.x;

    for (int column = 0; column < table->columns; ++column)
    {
        txt_widget_t *widget = CellAt(table, column, row);
        if (IsActualWidget(widget))
        {
            const Span span = CellOverflowedSize(table, column, row);
            widget->w = SumRange(columns, column, span.w);
            widget->h = SumRange(cache.sizes.rows, row, span.h);
            // a separator has its row to itself and meets the frame also
            // when the table was given more than its columns
            if (IsSeparator(widget))
            {
                widget->w = std::max(widget->w, table->widget.w);
            }
            LayoutCell(widget, x, y, widget->w);
            cache.placed.emplace_back(widget, row * table->columns + column);
        }
        x += static_cast<int>(columns[column]);
    }
}

// Calls f(widget, x, y) for every actual widget of the rows the last
// layout placed, row by row (every row before a layout), until f is true.
template <typename F> void ForEachPlacedWidget(const txt_table_t *table, F f)
{
    const txt_table_sizes_t *cache = table->sizes;
    const bool all = cache == nullptr || !cache->valid || cache->all_placed;
    const auto row_cells = [&](int row)
    {
        for (int column = 0; column < table->columns; ++column)
        {
            txt_widget_t *widget = CellAt(table, column, row);
            if (IsActualWidget(widget) && f(widget, column, row))
            {
                return true;
            }
        }
        return false;
    };
    const int first = all ? 0 : cache->first;
    const int end = all ? NumRows(table) : cache->end;
    for (int row = first; row < end; ++row)
    {
        if (row_cells(row))
        {
            return;
        }
    }
    if (!all && cache->extra_row >= 0 && cache->extra_row < NumRows(table))
    {
        row_cells(cache->extra_row);
    }
}

int TXT_TableSelectable(void *uncast_table)
{
    txt_table_t *table = AsTable(uncast_table);

    if (SelectableCell(table, table->selected_x, table->selected_y))
    {
        return 1;
    }
    for (int i = 0; i < table->num_widgets; ++i)
    {
        if (IsActualWidget(table->widgets[i]) && TXT_SelectableWidget(table->widgets[i]))
        {
            SelectIndex(table, i);
            return 1;
        }
    }
    return 0;
}

void TXT_CalcTableSize(void *uncast_table)
{
    txt_table_t *table = AsTable(uncast_table);
    const Sizes &sizes = CalcRowColSizes(table);

    table->widget.w = SumRange(sizes.columns, 0, table->columns);
    table->widget.h = SumRange(sizes.rows, 0, static_cast<int>(sizes.rows.size()));
}

void TXT_TableDrawer(void *uncast_table)
{
    txt_table_t *table = AsTable(uncast_table);

    CheckValidSelection(table);
    // A widget without a layout of its own draws in its own rows only: when
    // they are all clipped away (scrolled out of a pane) it is not drawn.
    // Containers are always drawn, for what their drawers keep up to date.
    ForEachPlacedWidget(table,
                        [](txt_widget_t *widget, int, int)
                        {
                            if (widget->widget_class->layout != nullptr ||
                                TXT_ClipAreaHasRows(widget->y, static_cast<int>(widget->h)))
                            {
                                TXT_DrawWidget(widget);
                            }
                            return false;
                        });
}

int TXT_TableKeyPress(void *uncast_table, int key)
{
    txt_table_t *table = AsTable(uncast_table);

    // a key may come before the table was first drawn
    CheckValidSelection(table);
    txt_widget_t *selected = SelectedCell(table);

    // the child first, so that it may use arrows or Tab itself
    if (IsActualWidget(selected) && TXT_SelectableWidget(selected) &&
        TXT_WidgetKeyPress(selected, key))
    {
        return 1;
    }
    switch (key)
    {
    case KEY_TAB:
        return SelectNextWidget(table, TXT_GetModifierState(TXT_MOD_SHIFT) ? -1 : 1);
    case KEY_DOWNARROW:
        return SelectInRows(table, table->selected_y + 1, 1);
    case KEY_UPARROW:
        return SelectInRows(table, table->selected_y - 1, -1);
    case KEY_LEFTARROW:
        return SelectInRow(table, -1);
    case KEY_RIGHTARROW:
        return SelectInRow(table, 1);
    case KEY_HOME:
        return SelectEnd(table, key, 1);
    case KEY_END:
        return SelectEnd(table, key, -1);
    default:
        return 0;
    }
}

void TXT_TableDestructor(void *uncast_table)
{
    txt_table_t *table = AsTable(uncast_table);

    DestroyWidgetsFrom(table, 0);
    delete[] table->widgets;
    table->widgets = nullptr;
    table->num_widgets = 0;
    delete table->sizes;
    table->sizes = nullptr;
}

void TXT_TableMousePress(void *uncast_table, int x, int y, int b)
{
    txt_table_t *table = AsTable(uncast_table);

    ForEachPlacedWidget(table,
                        [&](txt_widget_t *widget, int column, int row)
                        {
                            if (!TXT_PointInWidget(widget, x, y))
                            {
                                return false;
                            }
                            if (TXT_SelectableWidget(widget))
                            {
                                ChangeSelection(table, column, row);
                            }
                            TXT_WidgetMousePress(widget, x, y, b);
                            return true;
                        });
}

void TXT_TableLayout(void *uncast_table)
{
    txt_table_t *table = AsTable(uncast_table);
    txt_table_sizes_t &cache = Measured(table);
    std::vector<unsigned int> columns = cache.sizes.columns;

    // a single column stretches its widgets to the width the table was given
    if (table->columns == 1)
    {
        columns[0] = table->widget.w;
    }
    // named copies, not a structured binding: clang 14 cannot capture one
    const std::pair<int, int> view = RowsInView(table, cache);
    const int first = view.first, end = view.second;
    const int selected = table->selected_y;
    const int extra_row =
        (selected >= first && selected < end) || selected >= NumRows(table) ? -1 : selected;
    const auto placed = [&](int row) { return (row >= first && row < end) || row == extra_row; };

    // only the widgets placed before and those of rows measured anew need
    // moving off
    const int moved_first = cache.all_placed ? 0 : cache.moved_first;
    const int moved_end =
        cache.all_placed ? NumRows(table) : std::min(cache.moved_end, NumRows(table));
    for (int row = moved_first; row < moved_end; ++row)
    {
        if (!placed(row))
        {
            MoveRowOffScreen(table, row);
        }
    }
    cache.moved_first = cache.moved_end = 0;
    // (a widget no longer in its cell is not touched: it may be gone)
    for (const auto &[widget, i] : cache.placed)
    {
        if (!placed(i / table->columns) && i < table->num_widgets && table->widgets[i] == widget)
        {
            widget->x = widget->y = kOffScreen;
        }
    }
    cache.placed.clear();
    for (int row = first; row < end; ++row)
    {
        LayoutRow(table, cache, columns, row);
    }
    if (extra_row >= 0)
    {
        LayoutRow(table, cache, columns, extra_row);
    }
    cache.first = first;
    cache.end = end;
    cache.extra_row = extra_row;
    cache.all_placed = false;
}

void TXT_TableFocused(void *uncast_table, int focused)
{
    txt_widget_t *selected = SelectedCell(AsTable(uncast_table));

    if (IsActualWidget(selected))
    {
        TXT_SetWidgetFocus(selected, focused);
    }
}

} // namespace

const txt_widget_class_t txt_table_class = {
    .selectable = TXT_TableSelectable,
    .size_calc = TXT_CalcTableSize,
    .drawer = TXT_TableDrawer,
    .key_press = TXT_TableKeyPress,
    .destructor = TXT_TableDestructor,
    .mouse_press = TXT_TableMousePress,
    .layout = TXT_TableLayout,
    .focus_change = TXT_TableFocused,
    .changed = TXT_TableChanged,
};

txt_table_t *TXT_NewTable(int columns)
{
    txt_table_t *table = TXT_AllocWidget<txt_table_t>();
    TXT_InitTable(table, columns);
    return table;
}

void TXT_InitTable(txt_table_t *table, int columns)
{
    TXT_InitWidget(table, &txt_table_class);
    table->widgets = nullptr;
    table->num_widgets = 0;
    // no table has fewer than one column: cell positions divide by it
    table->columns = std::max(columns, 1);
    table->selected_x = 0;
    table->selected_y = 0;
    table->view_top = INT_MIN;
    table->view_bottom = INT_MAX;
    table->sizes = nullptr;
    for (int i = 0; i < table->columns; ++i)
    {
        AddStrut(table);
    }
}

txt_table_t *TXT_MakeTable(int columns, ...)
{
    txt_table_t *table = TXT_NewTable(columns);
    va_list args;

    va_start(args, columns);
    for (void *widget = va_arg(args, void *); widget != nullptr; widget = va_arg(args, void *))
    {
        TXT_AddWidget(table, widget);
    }
    va_end(args);
    return table;
}

txt_table_t *TXT_NewHorizBox(void *first_widget, ...)
{
    std::vector<void *> widgets;
    va_list args;

    va_start(args, first_widget);
    for (void *widget = first_widget; widget != nullptr; widget = va_arg(args, void *))
    {
        widgets.push_back(widget);
    }
    va_end(args);

    txt_table_t *table = TXT_NewTable(static_cast<int>(widgets.size()));
    for (void *widget : widgets)
    {
        TXT_AddWidget(table, widget);
    }
    return table;
}

void TXT_AddWidget(void *uncast_table, void *uncast_widget)
{
    txt_table_t *table = AsTable(uncast_table);
    auto *widget = static_cast<txt_widget_t *>(uncast_widget);

    if (widget == &txt_table_eol)
    {
        FillRowWithOverflow(table);
        return;
    }
    if (widget == &txt_table_empty)
    {
        widget = nullptr;
    }
    const bool separator = IsSeparator(widget);
    if (separator)
    {
        if (CollapseSeparator(table, widget))
        {
            return;
        }
        FillRowWithOverflow(table);
    }
    AppendCell(table, widget);
    if (IsActualWidget(widget))
    {
        // a new widget may have the address of one destroyed before: it is
        // measured, whatever was measured there
        widget->parent = &table->widget;
        TXT_WidgetChanged(widget);
    }
    if (separator)
    {
        FillRowWithOverflow(table);
    }
}

void TXT_AddWidgets(void *table, ...)
{
    va_list args;

    va_start(args, table);
    for (void *widget = va_arg(args, void *); widget != nullptr; widget = va_arg(args, void *))
    {
        TXT_AddWidget(table, widget);
    }
    va_end(args);
}

void TXT_ClearTable(void *uncast_table)
{
    txt_table_t *table = AsTable(uncast_table);

    DestroyWidgetsFrom(table, table->columns);
    table->num_widgets = table->columns;
    TXT_WidgetChanged(table);
}

void TXT_SetTableColumns(void *uncast_table, int new_columns)
{
    txt_table_t *table = AsTable(uncast_table);
    const int old_columns = table->columns;
    const int rows = NumRows(table);
    txt_widget_t **old_cells = table->widgets;
    const int old_count = table->num_widgets;

    new_columns = std::max(new_columns, 1);
    table->widgets = nullptr;
    table->num_widgets = 0;
    table->columns = new_columns;
    for (int row = 0; row < rows; ++row)
    {
        const int first = row * old_columns;
        const int end = std::min(first + old_columns, old_count);
        for (int i = first; i < end; ++i)
        {
            if (i - first < new_columns)
            {
                AppendCell(table, old_cells[i]);
            }
            else if (IsActualWidget(old_cells[i]))
            {
                TXT_DestroyWidget(old_cells[i]);
            }
        }
        // an incomplete last row stays as it is
        for (int x = old_columns; end - first == old_columns && x < new_columns; ++x)
        {
            if (row == 0)
            {
                AddStrut(table);
            }
            else
            {
                AppendCell(table, &txt_table_overflow_right);
            }
        }
    }
    delete[] old_cells;
    TXT_WidgetChanged(table);
}

void TXT_SetColumnWidths(void *uncast_table, ...)
{
    txt_table_t *table = AsTable(uncast_table);
    va_list args;

    va_start(args, uncast_table);
    for (int i = 0; i < table->columns; ++i)
    {
        reinterpret_cast<txt_strut_t *>(table->widgets[i])->width = va_arg(args, int);
        TXT_WidgetChanged(table->widgets[i]);
    }
    va_end(args);
}

int TXT_SelectWidget(void *uncast_table, void *widget)
{
    txt_table_t *table = AsTable(uncast_table);

    for (int i = 0; i < table->num_widgets; ++i)
    {
        txt_widget_t *cell = table->widgets[i];
        if (IsActualWidget(cell) &&
            (cell == widget || (IsTable(cell) && TXT_SelectWidget(cell, widget))))
        {
            SelectIndex(table, i);
            return 1;
        }
    }
    return 0;
}

txt_widget_t *TXT_GetSelectedWidget(void *uncast_table)
{
    txt_widget_t *selected = SelectedCell(AsTable(uncast_table));

    if (!IsActualWidget(selected))
    {
        return nullptr;
    }
    return IsTable(selected) ? TXT_GetSelectedWidget(selected) : selected;
}

bool TXT_SelectEdgeWidget(void *uncast_table, int step)
{
    txt_table_t *table = AsTable(uncast_table);

    if (!SelectFromIndex(table, step > 0 ? 0 : table->num_widgets - 1, step))
    {
        return false;
    }
    txt_widget_t *selected = SelectedCell(table);
    if (IsTable(selected))
    {
        TXT_SelectEdgeWidget(selected, step);
    }
    return true;
}

int TXT_PageTable(void *uncast_table, int, int pagey)
{
    txt_table_t *table = AsTable(uncast_table);

    if (pagey == 0)
    {
        return 0;
    }
    const Sizes &sizes = CalcRowColSizes(table);
    const int step = pagey > 0 ? 1 : -1;
    const unsigned int distance_wanted = static_cast<unsigned int>(std::abs(pagey));
    unsigned int distance = 0;
    bool moved = false;

    for (int row = table->selected_y; row >= 0 && row < NumRows(table);)
    {
        distance += sizes.rows[row];
        row += step;
        const int column = FindSelectableColumn(table, row, table->selected_x);
        if (column >= 0)
        {
            ChangeSelection(table, column, row);
            moved = true;
            if (distance >= distance_wanted)
            {
                break;
            }
        }
    }
    return moved;
}

void TXT_SetTableViewport(void *uncast_table, int top, int bottom)
{
    txt_table_t *table = AsTable(uncast_table);

    table->view_top = top;
    table->view_bottom = bottom;
}

void TXT_TableChanged(void *uncast_table, void *cell)
{
    txt_table_sizes_t *cache = AsTable(uncast_table)->sizes;

    if (cache == nullptr)
    {
        return;
    }
    cache->valid = false;
    // a nested table whose widgets change one after another is noted once
    const bool noted = !cache->changed.empty() && cache->changed.back() == cell;
    if (cell == nullptr)
    {
        cache->cells_moved = true;
    }
    else if (!noted && cache->changed.size() < kMaxChanged)
    {
        cache->changed.push_back(static_cast<txt_widget_t *>(cell));
    }
    else if (!noted)
    {
        cache->measure_all = true;
    }
}
