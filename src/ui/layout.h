#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "ui/control.h"

namespace folivex::ui {

// A page says what stands beside what; the layout finds the sizes. Each control is made at its
// place for the built (German) captions at 96 DPI, and that place is its least: a control whose
// text needs more room grows, and what stands after it in its row moves right; what does not fit
// across the page wraps to a line of its own below, and whatever follows moves down. The page
// grows downwards, never sideways. The captions of a line beside an edit or a drop-down (labels,
// check boxes, radio buttons) stand with their text on that control's text line.

enum class Fit {
    Fixed,  // as wide as made
    Text,   // at least as wide as its text needs (a button: its face at least as made)
    Fill,   // the room up to the end of its row, at least the width given
};

// Cells of several rows that share one width, so that what follows them shares its left edge.
class Column {
private:
    friend class Stack;
    friend class Row;
    int width_ = 0;
};

class Stack;

// Controls side by side, in the order given.
class Row {
public:
    Row& Fixed(Control& control) { return Add(control, Fit::Fixed); }
    Row& Text(Control& control) { return Add(control, Fit::Text); }
    Row& Fill(Control& control, int least);
    // A text cell of a column.
    Row& In(Column& column, Control& control);
    // The last cell gives way, when the row lacks room, down to this width.
    Row& GivesWay(int least);
    // The last cell moves left, when the row lacks room, as far as this left edge.
    Row& MovesLeft(int leastLeft);
    // The room before the last cell, where it follows a filling one.
    Row& Gap(int gap);
    // The last cell stands at the row's end, or in the middle of the row's container, where the
    // cells before it leave room.
    Row& AtEnd();
    Row& Centred();
    // Room kept right of the row (else its stack's).
    Row& Margin(int margin);
    // The row takes room only while its labels show a text; while it does not, the rows below
    // it move up into its room.
    Row& OnlyWithText();
    // While hidden it keeps its room: it stands in a gap the rows around it were made with.
    Row& KeepsRoom();
    // A group's content, laid out inside it; the group fills the row.
    Stack& Group(Container& group, int least);

private:
    friend class Stack;
    struct Cell {
        Control* control;
        Fit fit;
        int least = 0;       // Fill: the least width; else the width it gives way to (0: none)
        int leastLeft = -1;  // the left edge it moves to (-1: none)
        int gap = -1;        // after a filling cell: the room before it (-1: as made)
        Column* column = nullptr;
        Stack* inner = nullptr;
        bool atEnd = false, centred = false;
        int left, top, width, height;  // as made
        int placedLeft = 0, placedWidth = 0, placedTop = 0, placedHeight = 0;
        int nudge = 0;  // pixels below the scaled top that put its text on its line
    };
    explicit Row(Stack& stack) : stack_(stack) {}
    Row& Add(Control& control, Fit fit);
    int DesignTop() const;
    int DesignBottom() const;
    bool Shown() const;
    // Places the cells from `top` (the row's first line) in a width; gives its bottom.
    int Arrange(int width, int dx, int top, bool apply);
    // Lefts and widths of the cells [first, end) on one line starting where the row's first cell does.
    void Lay(size_t first, size_t end, int dx, int width, int limit);
    void PutOnTextLine(size_t first, size_t end);
    int ShownRight(const Cell& cell) const;
    int LeastWidth(int dx) const;

    Stack& stack_;
    std::vector<Cell> cells_;
    int margin_ = -1;
    bool onlyWithText_ = false;
    bool keepsRoom_ = false;
};

// Rows one below the other, each at its place as made or lower, where the rows above it grew.
class Stack {
public:
    explicit Stack(int margin) : margin_(margin) {}
    Stack(const Stack&) = delete;
    Stack& operator=(const Stack&) = delete;
    Row& NewRow();
    Column& NewColumn();

private:
    friend class Row;
    friend class Layout;
    // Where a row was made and where it went, at 96 DPI in the container.
    struct Placed {
        int designTop, designBottom, right, bottom;
    };
    // Places the rows in a width, moved by dx, dy from where they were made; gives the bottom,
    // and each row's place when asked.
    int Arrange(int width, int dx, int dy, bool apply, std::vector<Placed>* placed = nullptr);
    void MeasureColumns();
    int DesignLeft() const;
    int DesignTop() const;
    int DesignBottom() const;
    int LeastWidth(int dx) const;
    void Forget();

    int margin_;
    std::function<void()> changed_;  // a text that takes room or gives it back changed
    std::deque<Row> rows_;
    std::deque<Column> columns_;
    std::deque<Stack> inner_;
};

// The layout of one scroll box: stacks side by side, a stack moving below the one before it
// when the box is too narrow for both.
class Layout {
public:
    explicit Layout(Container& box, int margin = 18) : box_(box), margin_(margin) {}
    // Its labels call it no more.
    ~Layout();
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;
    // The stacks, left to right; made as asked for.
    Stack& Column(size_t index);
    void Arrange();
    // The least width of the box for which nothing is cut.
    int LeastWidth() const;
    bool Empty() const { return stacks_.empty(); }

private:
    void ArrangeOnce();
    Container& box_;
    int margin_;
    std::deque<Stack> stacks_;
    bool arranging_ = false;
    bool again_ = false;
};

}  // namespace folivex::ui
