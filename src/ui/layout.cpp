#include "ui/layout.h"

#include <algorithm>

#include "ui/controls.h"

namespace folivex::ui {
namespace {

// The least room between a control that grew and the one after it in its row, and between a
// row and the one below it where that one has to move down.
constexpr int kLeastGap = 2;
// The least room between the end of a text and the control after it, however they were made.
constexpr int kTextGap = 4;
constexpr int kLineGap = 4;
// Room between two stacks side by side, and between a stack and one moved below it.
constexpr int kStackGap = 12;
// Room kept right of the rows inside a group, from its frame.
constexpr int kGroupMargin = 12;

// The room kept between two things where the one before grew: as made, up to the least room;
// the least room where they were made overlapping (a hint between two rows).
int Room(int made, int least) { return made < 0 ? least : std::min(made, least); }

}  // namespace

// --- Row ---------------------------------------------------------------------------------

Row& Row::Add(Control& control, Fit fit) {
    Cell cell{&control, fit};
    cell.left = control.Left();
    cell.top = control.Top();
    cell.width = control.Width();
    cell.height = control.Height();
    cells_.push_back(cell);
    // A wrapping label's height follows its text.
    if (auto* label = dynamic_cast<Label*>(&control); label && label->WordWrap())
        label->onTextChange = [this] {
            if (stack_.changed_) stack_.changed_();
        };
    return *this;
}

Row& Row::Fill(Control& control, int least) {
    Add(control, Fit::Fill);
    cells_.back().least = least;
    return *this;
}

Row& Row::In(Column& column, Control& control) {
    Add(control, Fit::Text);
    cells_.back().column = &column;
    return *this;
}

Row& Row::GivesWay(int least) {
    cells_.back().least = least;
    return *this;
}

Row& Row::MovesLeft(int leastLeft) {
    cells_.back().leastLeft = leastLeft;
    return *this;
}

Row& Row::Gap(int gap) {
    cells_.back().gap = gap;
    return *this;
}

Row& Row::AtEnd() {
    cells_.back().atEnd = true;
    return *this;
}

Row& Row::Centred() {
    cells_.back().centred = true;
    return *this;
}

Row& Row::Margin(int margin) {
    margin_ = margin;
    return *this;
}

Row& Row::OnlyWithText() {
    onlyWithText_ = true;
    for (Cell& cell : cells_) {
        if (auto* label = dynamic_cast<Label*>(cell.control))
            label->onTextChange = [this] {
                if (stack_.changed_) stack_.changed_();
            };
    }
    return *this;
}

Row& Row::KeepsRoom() {
    keepsRoom_ = true;
    return *this;
}

Stack& Row::Group(Container& group, int least) {
    Fill(group, least);
    Stack& inner = stack_.inner_.emplace_back(kGroupMargin);
    inner.changed_ = stack_.changed_;
    cells_.back().inner = &inner;
    return inner;
}

int Row::DesignTop() const {
    int top = cells_.front().top;
    for (const Cell& cell : cells_) top = std::min(top, cell.top);
    return top;
}

int Row::DesignBottom() const {
    int bottom = 0;
    for (const Cell& cell : cells_) bottom = std::max(bottom, cell.top + cell.height);
    return bottom;
}

bool Row::Shown() const {
    if (!onlyWithText_) return true;
    return std::any_of(cells_.begin(), cells_.end(), [](const Cell& cell) { return !cell.control->Text().empty(); });
}

int Row::ShownRight(const Cell& cell) const {
    const int shown =
        cell.control->ShowsTextOnly() ? std::min(cell.placedWidth, cell.control->NeededWidth()) : cell.placedWidth;
    return cell.placedLeft + shown;
}

void Row::Lay(size_t first, size_t end, int dx, int rowWidth, int limit) {
    // A line after the first starts where the row's first cell does, or as far left as it may move.
    const Cell& front = cells_.front();
    const int start = front.leastLeft >= 0 ? front.leastLeft : front.left;
    const int shift = dx + (first == 0 ? 0 : start - cells_[first].left);
    size_t fill = end;
    for (size_t i = first; i < end; ++i) {
        Cell& c = cells_[i];
        int width = c.width;
        if (c.column) width = std::max(width, c.column->width_);
        else if (c.fit == Fit::Text) width = std::max(width, c.control->NeededWidth());
        else if (c.fit == Fit::Fill) width = c.least;
        int left = c.left + shift;
        if (i > first) {
            const Cell& p = cells_[i - 1];
            const int made = c.left - (p.left + p.width);
            const int right = p.placedLeft + p.placedWidth;
            // A cell that grew keeps a pixel clear of the next at least: scaled, their edges
            // could meet.
            int least = right + std::max(Room(made, kLeastGap), p.placedWidth > p.width ? 1 : 0);
            // A text keeps clear of what follows it; a column's texts end where its widest one
            // does, so that what follows shares its edge.
            if (p.fit == Fit::Text && p.control->ShowsTextOnly())
                least = std::max(least, (p.column ? p.placedLeft + p.placedWidth : ShownRight(p)) + kTextGap);
            if (fill < end)
                left = right + (c.gap >= 0 ? c.gap : made);
            // One that stands at the row's end or in its middle goes there, however it was made.
            else if (c.atEnd)
                left = std::max(least, limit - width);
            else if (c.centred)
                left = std::max(least, (rowWidth - width) / 2);
            else
                left = std::max(left, least);
        }
        if (c.fit == Fit::Fill && fill == end) fill = i;
        c.placedLeft = left;
        c.placedWidth = width;
    }
    const auto moveFrom = [&](size_t from, int by) {
        for (size_t i = from; i < end; ++i) cells_[i].placedLeft += by;
    };
    // A filling cell takes the room its row leaves.
    if (fill < end) {
        const Cell& last = cells_[end - 1];
        const int room = limit - (last.placedLeft + last.placedWidth);
        if (room > 0) {
            cells_[fill].placedWidth += room;
            moveFrom(fill + 1, room);
        }
    }
    // Where the row is too wide, what may give way does, in order; the line's first cell, still
    // too wide, moves left as far as its stack begins.
    int excess = ShownRight(cells_[end - 1]) - limit;
    if (ShownRight(cells_[first]) > limit) {
        const int leftmost = stack_.DesignLeft() + dx;
        moveFrom(first, -std::clamp(ShownRight(cells_[first]) - limit, 0, std::max(0, cells_[first].placedLeft - leftmost)));
        excess = ShownRight(cells_[end - 1]) - limit;
    }
    for (size_t i = first; i < end && excess > 0; ++i) {
        Cell& c = cells_[i];
        if (c.leastLeft >= 0) {
            const int take = std::clamp(c.placedLeft - (c.leastLeft + shift), 0, excess);
            moveFrom(i, -take);
            excess -= take;
        } else if (c.fit != Fit::Fill && c.least > 0) {
            const int take = std::clamp(c.placedWidth - c.least, 0, excess);
            c.placedWidth -= take;
            moveFrom(i + 1, -take);
            excess -= take;
        }
    }
}

// The captions of a line (labels, boxes) stand with their text on the line of its first framed
// text (an edit's, a drop-down's), so that the texts share a baseline.
void Row::PutOnTextLine(size_t first, size_t end) {
    const auto framed = std::find_if(cells_.begin() + first, cells_.begin() + end, [](const Cell& c) {
        return !c.control->ShowsTextOnly() && c.control->TextLine(c.placedHeight) >= 0;
    });
    if (framed == cells_.begin() + end) return;
    const int line = framed->control->TextLineAt(framed->placedTop, framed->placedHeight);
    for (size_t i = first; i < end; ++i) {
        Cell& c = cells_[i];
        if (!c.control->ShowsTextOnly()) continue;
        const Control::Vertical v = c.control->OnTextLine(line, c.placedTop, c.placedHeight);
        c.placedTop = v.top;
        c.placedHeight = v.height;
        c.nudge = v.nudge;
    }
}

int Row::Arrange(int width, int dx, int top, bool apply) {
    const int margin = margin_ >= 0 ? margin_ : stack_.margin_;
    const int limit = width - margin;
    const int designTop = DesignTop();
    int bottom = top;
    size_t first = 0;
    int lineTop = top;
    while (first < cells_.size()) {
        size_t end = cells_.size();
        Lay(first, end, dx, width, limit);
        // What reaches beyond the row's end goes to the next line, and what follows it.
        for (size_t i = first + 1; i < end; ++i) {
            if (ShownRight(cells_[i]) > limit) {
                end = i;
                Lay(first, end, dx, width, limit);
                break;
            }
        }
        int lineBottom = lineTop;
        for (size_t i = first; i < end; ++i) {
            Cell& c = cells_[i];
            // Alone on its line and still too wide: it gets what there is.
            if (c.placedLeft + c.placedWidth > limit && (i == first || c.fit == Fit::Fill))
                c.placedWidth = std::max(1, limit - c.placedLeft);
            c.placedTop = lineTop + (c.top - designTop);
            c.placedHeight = std::max(c.height, c.control->NeededHeight(c.placedWidth));
            c.nudge = 0;
            if (c.inner) {
                // The group's content, then the group as tall as its content needs.
                const int below = c.height - c.inner->DesignBottom();
                c.placedHeight = std::max(c.height, c.inner->Arrange(c.placedWidth, 0, 0, apply) + below);
            }
        }
        PutOnTextLine(first, end);
        for (size_t i = first; i < end; ++i) {
            Cell& c = cells_[i];
            lineBottom = std::max(lineBottom, c.placedTop + c.placedHeight);
            if (apply) {
                c.control->SetVisible(true);
                c.control->SetNudge(c.nudge);
                c.control->SetBounds(c.placedLeft, c.placedTop, c.placedWidth, c.placedHeight);
            }
        }
        bottom = std::max(bottom, lineBottom);
        lineTop = lineBottom + kLineGap;
        first = end;
    }
    return bottom;
}

int Row::LeastWidth(int dx) const {
    const int margin = margin_ >= 0 ? margin_ : stack_.margin_;
    int least = 0;
    for (const Cell& c : cells_) {
        // Each cell could stand on a line of its own, where the row's first one does.
        int width = c.fit == Fit::Fill ? c.least : c.least > 0 ? c.least : c.width;
        if (c.fit == Fit::Text || c.column) {
            const int need = c.column ? c.column->width_ : c.control->NeededWidth();
            width = c.control->ShowsTextOnly() ? need : std::max(width, need);
        }
        if (c.inner) width = std::max(width, c.inner->LeastWidth(0));
        least = std::max(least, cells_.front().left + dx + width + margin);
    }
    return least;
}

// --- Stack -------------------------------------------------------------------------------

Row& Stack::NewRow() { return rows_.emplace_back(Row(*this)); }

Column& Stack::NewColumn() { return columns_.emplace_back(); }

void Stack::MeasureColumns() {
    for (Column& column : columns_) column.width_ = 0;
    for (const Row& row : rows_) {
        for (const Row::Cell& c : row.cells_) {
            if (c.column) c.column->width_ = std::max({c.column->width_, c.width, c.control->NeededWidth()});
        }
    }
}

int Stack::DesignLeft() const {
    int left = rows_.empty() ? 0 : rows_.front().cells_.front().left;
    for (const Row& row : rows_) left = std::min(left, row.cells_.front().left);
    return left;
}

int Stack::DesignTop() const { return rows_.empty() ? 0 : rows_.front().DesignTop(); }

int Stack::DesignBottom() const {
    int bottom = 0;
    for (const Row& row : rows_) bottom = std::max(bottom, row.DesignBottom());
    return bottom;
}

int Stack::Arrange(int width, int dx, int dy, bool apply, std::vector<Placed>* placed) {
    MeasureColumns();
    int bottom = 0, shift = dy;
    const Row* previous = nullptr;
    const Row* hidden = nullptr;  // the first of the hidden rows just above
    for (Row& row : rows_) {
        if (!row.Shown()) {
            for (Row::Cell& c : row.cells_)
                if (apply) c.control->SetVisible(false);
            if (!hidden) hidden = &row;
            continue;
        }
        // Up into the room of the hidden rows made above it (one made over it, in the gap
        // between two rows, leaves nothing to take).
        int madeTop = row.DesignTop();
        if (hidden && !hidden->keepsRoom_ && hidden->DesignBottom() <= madeTop) {
            shift -= madeTop - hidden->DesignTop();
            madeTop = hidden->DesignTop();
        }
        hidden = nullptr;
        int top = row.DesignTop() + shift;
        // Below the row before it, which may have grown (or wrapped).
        if (previous) top = std::max(top, bottom + Room(madeTop - previous->DesignBottom(), kLineGap));
        shift = top - row.DesignTop();
        bottom = row.Arrange(width, dx, top, apply);
        if (placed) {
            int right = 0;
            for (const Row::Cell& c : row.cells_) right = std::max(right, row.ShownRight(c));
            placed->push_back({row.DesignTop(), row.DesignBottom(), right, bottom});
        }
        previous = &row;
    }
    return bottom;
}

int Stack::LeastWidth(int dx) const {
    int least = 0;
    for (const Row& row : rows_) least = std::max(least, row.LeastWidth(dx));
    return least;
}

void Stack::Forget() {
    for (Row& row : rows_) {
        for (Row::Cell& c : row.cells_) {
            if (auto* label = dynamic_cast<Label*>(c.control)) label->onTextChange = nullptr;
        }
    }
    for (Stack& inner : inner_) inner.Forget();
}

// --- Layout ------------------------------------------------------------------------------

Layout::~Layout() {
    for (Stack& stack : stacks_) stack.Forget();
}

Stack& Layout::Column(size_t index) {
    while (stacks_.size() <= index) {
        Stack& stack = stacks_.emplace_back(margin_);
        stack.changed_ = [this] { Arrange(); };
    }
    return stacks_[index];
}

void Layout::Arrange() {
    // Asked again while placing (the box's scroll bar came or went, a label's text changed):
    // placed once more when this round is done.
    if (arranging_) {
        again_ = true;
        return;
    }
    arranging_ = true;
    // Showing or hiding the scroll bar changes the width at most twice.
    for (int round = 0; round < 3; ++round) {
        again_ = false;
        ArrangeOnce();
        if (!again_) break;
    }
    arranging_ = false;
}

void Layout::ArrangeOnce() {
    const int width = box_.ClientWidth();
    std::vector<Stack::Placed> placed;
    int left = 0;
    for (Stack& stack : stacks_) {
        if (stack.rows_.empty()) continue;
        int dx = 0, dy = 0;
        const int top = stack.DesignTop(), bottom = stack.DesignBottom();
        if (placed.empty()) {
            left = stack.DesignLeft();
        } else {
            stack.MeasureColumns();
            // Right of the rows made beside it, below the rows made above it.
            for (const Stack::Placed& row : placed) {
                if (row.designTop < bottom && row.designBottom > top)
                    dx = std::max(dx, row.right + kStackGap - stack.DesignLeft());
                if (row.designBottom <= top) dy = std::max(dy, row.bottom + Room(top - row.designBottom, kLineGap) - top);
            }
            // Too narrow for it there: below all of them.
            if (stack.LeastWidth(dx) > width) {
                dx = left - stack.DesignLeft();
                for (const Stack::Placed& row : placed) dy = std::max(dy, row.bottom + kStackGap - top);
            }
        }
        stack.Arrange(width, dx, dy, true, &placed);
    }
}

int Layout::LeastWidth() const {
    int least = 0;
    for (const Stack& stack : stacks_) {
        if (stack.rows_.empty()) continue;
        // A stack can move below the first one, to its left edge.
        const int dx = stacks_.front().rows_.empty() ? 0 : stacks_.front().DesignLeft() - stack.DesignLeft();
        least = std::max(least, stack.LeastWidth(&stack == &stacks_.front() ? 0 : dx));
    }
    return least;
}

}  // namespace folivex::ui
