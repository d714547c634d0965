// The list view control (report view) over a QTableWidget. The row's lParam
// lives in its (hidden) row header item, so it goes with the row whatever
// columns come and go; a cell without an item is an empty text. Texts are
// code page 1252 at the API and converted here, as the other controls do.
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>
#include "platform/gdi.h"
#include "platform/listview.h"
#include "platform/qt_internal.h"
#include "platform/testing.h"

namespace {

using pfq::Window;

constexpr int kParamRole = Qt::UserRole;
// The background a row was last drawn with (row header item); none: the palette's.
constexpr int kBackgroundRole = Qt::UserRole + 1;
// A cell whose text the owner gives on request (LPSTR_TEXTCALLBACK).
constexpr int kCallbackRole = Qt::UserRole + 2;
// A column's sub-item value (header item), given with LVCF_SUBITEM.
constexpr int kSubItemRole = Qt::UserRole + 3;

class ListViewTable : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;
  // The width the column's texts want.
  int ContentWidth(int column) const { return sizeHintForColumn(column); }
  // LVM_SETTEXTBKCOLOR; invalid until one is set.
  QColor textBackground;
  // Keys held at the last press of the mouse, for the click notifications.
  Qt::KeyboardModifiers clickKeys;
  // The list's own handle, for the key notification.
  HWND handle = nullptr;
  // LVS_OWNERDRAWFIXED: the parent draws the rows.
  bool ownerDrawn = false;
  // Counts the paints, so a row is drawn by its parent once per paint.
  quint64 paintPass = 0;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override {
    ++paintPass;
    QTableWidget::paintEvent(e);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    clickKeys = e->modifiers();
    QTableWidget::mouseDoubleClickEvent(e);
  }
};

bool CallbackCell(const QTableWidget* t, int row, int column);
QString OwnerText(HWND h, const QTableWidget* t, int row, int column);

LPARAM RowParam(const QTableWidget* t, int row);

// Paints each cell on its row's background, with the owner's text where the
// owner gives it. In an owner-drawn list the parent draws the whole row into
// one picture, and each cell shows its part of it.
class RowBackgroundDelegate : public QStyledItemDelegate {
 public:
  RowBackgroundDelegate(ListViewTable* table, HWND list) : QStyledItemDelegate(table), table_(table), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!table_->ownerDrawn) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    const QImage& kuva = RowPicture(index.row(), option);
    if (kuva.isNull()) return;
    const int x = table_->horizontalHeader()->sectionPosition(index.column());
    painter->drawImage(option.rect.topLeft(), kuva, QRect(x, 0, option.rect.width(), option.rect.height()));
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant colour = index.model()->headerData(index.row(), Qt::Vertical, kBackgroundRole);
    if (colour.isValid()) option->backgroundBrush = QBrush(colour.value<QColor>());
    if (CallbackCell(table_, index.row(), index.column())) {
      option->text = OwnerText(list_, table_, index.row(), index.column());
      option->features |= QStyleOptionViewItem::HasDisplay;
    }
  }

 private:
  // The row's picture of this paint: Qt paints cell by cell, the parent draws a row once.
  const QImage& RowPicture(int row, const QStyleOptionViewItem& option) const {
    if (row == cachedRow_ && table_->paintPass == cachedPass_) return cached_;
    cachedRow_ = row;
    cachedPass_ = table_->paintPass;
    int leveys = 0;
    for (int c = 0; c < table_->columnCount(); ++c) leveys += table_->columnWidth(c);
    UINT tila = 0;
    if (table_->selectionModel() && table_->selectionModel()->isRowSelected(row, QModelIndex())) tila |= ODS_SELECTED;
    if (table_->currentRow() == row && table_->hasFocus()) tila |= ODS_FOCUS;
    cached_ = pfq::OwnerDrawn(list_, ODT_LISTVIEW, row, tila, RowParam(table_, row),
                              QSize(leveys, table_->rowHeight(row)), option.palette.color(QPalette::Base));
    return cached_;
  }

  ListViewTable* table_;
  HWND list_;
  mutable int cachedRow_ = -1;
  mutable quint64 cachedPass_ = 0;
  mutable QImage cached_;
};

ListViewTable* TableOf(HWND h) {
  return pfq::WidgetOf<ListViewTable>(h);
}

// Rows are one line of the font high, as the system's list view has them.
void FitRowHeight(QTableWidget* table) {
  table->verticalHeader()->setDefaultSectionSize(QFontMetrics(table->font()).height() + 4);
}

void PaintRowsAgain(ListViewTable* t, const QRect* rect);

// The parent hears of header clicks and row clicks as the system's list view tells them.
void NotifyColumnClick(HWND h, int column) {
  Window* w = pfq::Find(h);
  if (!w || !w->parent) return;
  NMLISTVIEW info{};
  info.hdr.hwndFrom = h;
  info.hdr.idFrom = static_cast<UINT_PTR>(w->ctrlId);
  info.hdr.code = LVN_COLUMNCLICK;
  info.iItem = -1;
  info.iSubItem = column;
  SendMessage(w->parent, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
}

void NotifyRowClick(HWND h, UINT code, int row, int column, Qt::KeyboardModifiers keys) {
  Window* w = pfq::Find(h);
  if (!w || !w->parent) return;
  NMITEMACTIVATE info{};
  info.hdr.hwndFrom = h;
  info.hdr.idFrom = static_cast<UINT_PTR>(w->ctrlId);
  info.hdr.code = code;
  info.iItem = row;
  info.iSubItem = column;
  if (keys & Qt::ControlModifier) info.uKeyFlags |= LVKF_CONTROL;
  if (keys & Qt::ShiftModifier) info.uKeyFlags |= LVKF_SHIFT;
  if (keys & Qt::AltModifier) info.uKeyFlags |= LVKF_ALT;
  SendMessage(w->parent, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
}

// A right click: the row and column under the cursor (-1 none), the point in client coordinates.
void ListViewTable::mousePressEvent(QMouseEvent* e) {
  clickKeys = e->modifiers();
  QPointer<ListViewTable> guard(this);
  QTableWidget::mousePressEvent(e);
  if (!guard || e->button() != Qt::RightButton || !pfq::Find(handle)) return;
  const QPoint v = e->position().toPoint();
  const bool sisalla = viewport()->rect().contains(v);
  const int row = sisalla ? rowAt(v.y()) : -1;
  const int column = sisalla ? columnAt(v.x()) : -1;
  Window* w = pfq::Find(handle);
  if (!w || !w->parent) return;
  NMITEMACTIVATE info{};
  info.hdr.hwndFrom = handle;
  info.hdr.idFrom = static_cast<UINT_PTR>(w->ctrlId);
  info.hdr.code = NM_RCLICK;
  info.iItem = row;
  info.iSubItem = column;
  const QPoint client = viewport()->mapTo(this, v);
  info.ptAction = POINT{client.x(), client.y()};
  if (clickKeys & Qt::ControlModifier) info.uKeyFlags |= LVKF_CONTROL;
  if (clickKeys & Qt::ShiftModifier) info.uKeyFlags |= LVKF_SHIFT;
  if (clickKeys & Qt::AltModifier) info.uKeyFlags |= LVKF_ALT;
  SendMessage(w->parent, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
}

void ListViewTable::keyPressEvent(QKeyEvent* e) {
  const UINT vk = pfq::VirtualKeyOf(e->key(), e->modifiers() & Qt::KeypadModifier);
  QPointer<ListViewTable> guard(this);
  Window* w = pfq::Find(handle);
  if (vk != 0 && w && w->parent) {
    NMLVKEYDOWN info{};
    info.hdr.hwndFrom = handle;
    info.hdr.idFrom = static_cast<UINT_PTR>(w->ctrlId);
    info.hdr.code = LVN_KEYDOWN;
    info.wVKey = static_cast<WORD>(vk);
    if (e->modifiers() & Qt::ControlModifier) info.flags |= LVKF_CONTROL;
    if (e->modifiers() & Qt::ShiftModifier) info.flags |= LVKF_SHIFT;
    if (e->modifiers() & Qt::AltModifier) info.flags |= LVKF_ALT;
    SendMessage(w->parent, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
  }
  // The owner may have destroyed the list for the key.
  if (guard && pfq::Find(handle)) QTableWidget::keyPressEvent(e);
}

QWidget* MakeListView(Window& w, QWidget* parent) {
  auto* table = new ListViewTable(parent);
  table->handle = w.handle;
  table->ownerDrawn = (w.style & LVS_OWNERDRAWFIXED) != 0;
  table->setColumnCount(0);
  table->setRowCount(0);
  table->verticalHeader()->hide();
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  QHeaderView* header = table->horizontalHeader();
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header->setStretchLastSection(false);
  header->setMinimumSectionSize(0);  // a column may be made as narrow as wanted, even hidden
  header->setHighlightSections(false);
  header->setSectionsClickable(!(w.style & LVS_NOSORTHEADER));
  if (w.style & LVS_NOCOLUMNHEADER) header->hide();
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode((w.style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                    : QAbstractItemView::ExtendedSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setShowGrid(false);
  table->setWordWrap(false);
  table->setTextElideMode(Qt::ElideRight);
  table->setFocusPolicy((w.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  FitRowHeight(table);
  table->setItemDelegate(new RowBackgroundDelegate(table, w.handle));
  QPointer<ListViewTable> guarded(table);
  w.invalidated = [guarded](const QRect* rect) {
    if (guarded) PaintRowsAgain(guarded, rect);
  };
  const HWND h = w.handle;
  QObject::connect(header, &QHeaderView::sectionClicked, table, [h](int column) { NotifyColumnClick(h, column); });
  QObject::connect(table, &QTableWidget::cellClicked, table,
                   [h, table](int row, int column) { NotifyRowClick(h, NM_CLICK, row, column, table->clickKeys); });
  QObject::connect(table, &QTableWidget::cellDoubleClicked, table, [h, table](int row, int column) {
    NotifyRowClick(h, NM_DBLCLK, row, column, table->clickKeys);
  });
  return table;
}

bool ValidRow(const QTableWidget* t, int row) { return row >= 0 && row < t->rowCount(); }
bool ValidColumn(const QTableWidget* t, int column) { return column >= 0 && column < t->columnCount(); }

Qt::Alignment ColumnAlignment(const QTableWidget* t, int column) {
  const QTableWidgetItem* head = t->horizontalHeaderItem(column);
  return head ? Qt::Alignment(head->textAlignment()) : (Qt::AlignLeft | Qt::AlignVCenter);
}

// The cell's item, made when the cell has none yet.
QTableWidgetItem* Cell(QTableWidget* t, int row, int column) {
  QTableWidgetItem* item = t->item(row, column);
  if (!item) {
    item = new QTableWidgetItem();
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(ColumnAlignment(t, column));
    t->setItem(row, column, item);
  }
  return item;
}

LPARAM RowParam(const QTableWidget* t, int row) {
  const QTableWidgetItem* head = t->verticalHeaderItem(row);
  return head ? head->data(kParamRole).toLongLong() : 0;
}

// Sets one value of the row's header item. The item is changed while taken
// out: a change to an item in place makes the model look for it among all
// the rows' header items, which made filling a long list slow.
void SetRowData(QTableWidget* t, int row, int role, const QVariant& value) {
  QTableWidgetItem* head = t->takeVerticalHeaderItem(row);
  if (!head) head = new QTableWidgetItem();
  head->setData(role, value);
  t->setVerticalHeaderItem(row, head);
}

void SetRowParam(QTableWidget* t, int row, LPARAM value) {
  SetRowData(t, row, kParamRole, QVariant::fromValue<qlonglong>(value));
}

// An owner's cell: one given LPSTR_TEXTCALLBACK, or one of column 1 and on
// that was never given a text, as the system's list view has them.
bool CallbackCell(const QTableWidget* t, int row, int column) {
  const QTableWidgetItem* item = t->item(row, column);
  if (!item) return column > 0;
  return item->data(kCallbackRole).toBool();
}

// Asks the owner for the text of a cell (LVN_GETDISPINFO).
QString OwnerText(HWND h, const QTableWidget* t, int row, int column) {
  Window* w = pfq::Find(h);
  if (!w || !w->parent) return QString();
  char buffer[260] = "";
  NMLVDISPINFO info{};
  info.hdr.hwndFrom = h;
  info.hdr.idFrom = static_cast<UINT_PTR>(w->ctrlId);
  info.hdr.code = LVN_GETDISPINFO;
  info.item.mask = LVIF_TEXT;
  info.item.iItem = row;
  info.item.iSubItem = column;
  info.item.lParam = RowParam(t, row);
  info.item.pszText = buffer;
  info.item.cchTextMax = static_cast<int>(sizeof buffer);
  SendMessage(w->parent, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
  if (info.item.pszText == buffer) buffer[sizeof buffer - 1] = '\0';
  return pfq::ItemTextIn(info.item.pszText);
}

QString CellText(HWND h, const QTableWidget* t, int row, int column) {
  if (CallbackCell(t, row, column)) return OwnerText(h, t, row, column);
  const QTableWidgetItem* item = t->item(row, column);
  return item ? item->text() : QString();
}

// A text given at the API into a cell: the owner's marker makes it the owner's.
void SetCellText(QTableWidget* t, int row, int column, const char* text) {
  QTableWidgetItem* item = Cell(t, row, column);
  item->setText(pfq::ItemTextIn(text));
  item->setData(kCallbackRole, text == LPSTR_TEXTCALLBACK ? QVariant(true) : QVariant());
}

UINT RowState(const QTableWidget* t, int row) {
  UINT state = 0;
  if (t->selectionModel() && t->selectionModel()->isRowSelected(row, QModelIndex())) state |= LVIS_SELECTED;
  if (t->currentRow() == row && row >= 0) state |= LVIS_FOCUSED;
  return state;
}

void SetRowState(QTableWidget* t, int row, UINT state, UINT mask) {
  QItemSelectionModel* sel = t->selectionModel();
  if (!sel || t->columnCount() == 0) return;
  const QModelIndex first = t->model()->index(row, 0);
  if (mask & LVIS_FOCUSED) {
    if (state & LVIS_FOCUSED)
      sel->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    else if (t->currentRow() == row)
      sel->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  if (mask & LVIS_SELECTED) {
    QItemSelectionModel::SelectionFlags how =
        (state & LVIS_SELECTED) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
    // A single-selection list keeps one selected row.
    if ((state & LVIS_SELECTED) && t->selectionMode() == QAbstractItemView::SingleSelection)
      how = QItemSelectionModel::ClearAndSelect;
    sel->select(first, how | QItemSelectionModel::Rows);
  }
}

// Sets what the mask gives for one cell (and, for sub-item 0, its row).
// A row of a list without columns still keeps its value.
bool SetItem(QTableWidget* t, const LVITEM& item) {
  if (!ValidRow(t, item.iItem)) return false;
  if (!ValidColumn(t, item.iSubItem) && !(item.iSubItem == 0 && t->columnCount() == 0)) return false;
  if ((item.mask & LVIF_TEXT) && ValidColumn(t, item.iSubItem)) SetCellText(t, item.iItem, item.iSubItem, item.pszText);
  if (item.iSubItem == 0) {
    if (item.mask & LVIF_PARAM) SetRowParam(t, item.iItem, item.lParam);
    if (item.mask & LVIF_STATE) SetRowState(t, item.iItem, item.state, item.stateMask);
  }
  return true;
}

// The rectangle of the row's cells from column `from` to `to` in viewport coordinates.
QRect CellsRect(const QTableWidget* t, int row, int from, int to) {
  int top = t->rowViewportPosition(row);
  int height = t->rowHeight(row);
  if (from > to) return QRect(0, top, 0, height);
  int left = t->columnViewportPosition(from);
  int right = t->columnViewportPosition(to) + t->columnWidth(to);
  return QRect(left, top, right - left, height);
}

// Viewport coordinates to the control's client coordinates and back.
QPoint ViewportOffset(const QTableWidget* t) { return t->viewport()->mapTo(t, QPoint(0, 0)); }

// The row takes the list's text background now, as the system's list view
// draws a row in the colour set when it is drawn.
void StampBackground(ListViewTable* t, int row) {
  SetRowData(t, row, kBackgroundRole, t->textBackground.isValid() ? QVariant(t->textBackground) : QVariant());
}

// Rows under an invalidated rectangle (client coordinates; null: all) are drawn again.
void PaintRowsAgain(ListViewTable* t, const QRect* rect) {
  QSignalBlocker block(t);
  // Only the hidden row header hears of row values; the caller repaints.
  QSignalBlocker quiet(t->model());
  const QRect part = rect ? rect->translated(-ViewportOffset(t)) : QRect();
  for (int row = 0; row < t->rowCount(); ++row) {
    const int top = t->rowViewportPosition(row);
    if (!rect || (top < part.top() + part.height() && top + t->rowHeight(row) > part.top())) StampBackground(t, row);
  }
}

int InsertColumn(QTableWidget* t, int index, const LVCOLUMN* column) {
  if (!column || index < 0) return -1;
  int at = std::min(index, t->columnCount());
  t->insertColumn(at);
  auto* head = new QTableWidgetItem((column->mask & LVCF_TEXT) ? pfq::ItemTextIn(column->pszText) : QString());
  int fmt = (column->mask & LVCF_FMT) ? column->fmt & 3 : LVCFMT_LEFT;
  Qt::Alignment align = Qt::AlignLeft;
  if (at > 0 && fmt == LVCFMT_RIGHT) align = Qt::AlignRight;
  if (at > 0 && fmt == LVCFMT_CENTER) align = Qt::AlignHCenter;
  head->setTextAlignment(align | Qt::AlignVCenter);
  head->setData(kSubItemRole, (column->mask & LVCF_SUBITEM) ? column->iSubItem : at);
  t->setHorizontalHeaderItem(at, head);
  if (column->mask & LVCF_WIDTH) t->setColumnWidth(at, std::max(column->cx, 0));
  return at;
}

BOOL GetColumn(QTableWidget* t, int index, LVCOLUMN* column) {
  if (!column || !ValidColumn(t, index)) return FALSE;
  const QTableWidgetItem* head = t->horizontalHeaderItem(index);
  if (column->mask & LVCF_WIDTH) column->cx = t->columnWidth(index);
  if (column->mask & LVCF_SUBITEM) column->iSubItem = head ? head->data(kSubItemRole).toInt() : index;
  if (column->mask & LVCF_FMT) {
    const Qt::Alignment a = head ? Qt::Alignment(head->textAlignment()) : Qt::AlignLeft;
    column->fmt = (a & Qt::AlignRight) ? LVCFMT_RIGHT : (a & Qt::AlignHCenter) ? LVCFMT_CENTER : LVCFMT_LEFT;
  }
  if ((column->mask & LVCF_TEXT) && column->pszText && column->pszText != LPSTR_TEXTCALLBACK &&
      column->cchTextMax > 0)
    pfq::ItemTextOut(head ? head->text() : QString(), column->pszText, column->cchTextMax);
  return TRUE;
}

bool SetColumnWidth(ListViewTable* t, int column, int width) {
  if (!ValidColumn(t, column)) return false;
  if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
    int fit = t->ContentWidth(column);
    if (width == LVSCW_AUTOSIZE_USEHEADER) {
      fit = std::max(fit, t->horizontalHeader()->sectionSizeHint(column));
      // The last column takes what is left of the control's width.
      if (column == t->columnCount() - 1) {
        int rest = t->viewport()->width() - t->columnViewportPosition(column);
        fit = std::max(fit, rest);
      }
    }
    t->setColumnWidth(column, std::max(fit, 0));
  } else {
    t->setColumnWidth(column, std::max(width, 0));
  }
  return true;
}

LRESULT HitTest(QTableWidget* t, LVHITTESTINFO* info) {
  if (!info) return -1;
  info->iItem = -1;
  info->iSubItem = -1;
  const QPoint client(info->pt.x, info->pt.y);
  const QPoint v = client - ViewportOffset(t);
  const QRect inside = t->viewport()->rect();
  int row = inside.contains(v) ? t->rowAt(v.y()) : -1;
  int column = inside.contains(v) ? t->columnAt(v.x()) : -1;
  if (row >= 0 && column >= 0) {
    info->flags = LVHT_ONITEMLABEL;
    info->iItem = row;
    info->iSubItem = column;
    return row;
  }
  UINT flags = 0;
  if (client.y() < 0) flags |= LVHT_ABOVE;
  if (client.y() >= t->height()) flags |= LVHT_BELOW;
  if (client.x() < 0) flags |= LVHT_TOLEFT;
  if (client.x() >= t->width()) flags |= LVHT_TORIGHT;
  info->flags = flags ? flags : LVHT_NOWHERE;
  return -1;
}

BOOL ItemRect(QTableWidget* t, int row, RECT* rect) {
  if (!rect || !ValidRow(t, row)) return FALSE;
  const int last = t->columnCount() - 1;
  QRect r;
  switch (rect->left) {
    case LVIR_BOUNDS: r = CellsRect(t, row, 0, last); break;
    case LVIR_ICON: r = CellsRect(t, row, 0, last < 0 ? -1 : 0); r.setWidth(0); break;
    case LVIR_LABEL:
    case LVIR_SELECTBOUNDS: r = CellsRect(t, row, 0, last < 0 ? -1 : 0); break;
    default: return FALSE;
  }
  r.translate(ViewportOffset(t));
  *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  return TRUE;
}

// Rows in the order the caller's comparison gives (equal rows keep theirs);
// texts, values, backgrounds and marks go with their rows.
bool SortRows(QTableWidget* t, PFNLVCOMPARE compare, LPARAM own) {
  if (!compare) return false;
  const int rows = t->rowCount();
  const int columns = t->columnCount();
  std::vector<LPARAM> values(static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r) values[static_cast<std::size_t>(r)] = RowParam(t, r);
  std::vector<int> order(static_cast<std::size_t>(rows));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return compare(values[static_cast<std::size_t>(a)], values[static_cast<std::size_t>(b)], own) < 0;
  });
  std::vector<UINT> states(static_cast<std::size_t>(rows));
  std::vector<QTableWidgetItem*> heads(static_cast<std::size_t>(rows));
  std::vector<QTableWidgetItem*> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
  for (int r = 0; r < rows; ++r) {
    states[static_cast<std::size_t>(r)] = RowState(t, r);
    heads[static_cast<std::size_t>(r)] = t->takeVerticalHeaderItem(r);
    for (int c = 0; c < columns; ++c)
      cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c)] =
          t->takeItem(r, c);
  }
  if (t->selectionModel()) t->selectionModel()->clear();
  for (int i = 0; i < rows; ++i) {
    const auto r = static_cast<std::size_t>(order[static_cast<std::size_t>(i)]);
    t->setVerticalHeaderItem(i, heads[r]);
    for (int c = 0; c < columns; ++c) {
      QTableWidgetItem* item = cells[r * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c)];
      if (item) t->setItem(i, c, item);
    }
  }
  for (int i = 0; i < rows; ++i) {
    const UINT state = states[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
    if (state) SetRowState(t, i, state, LVIS_SELECTED | LVIS_FOCUSED);
  }
  return true;
}

LRESULT ListViewProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  ListViewTable* t = TableOf(h);
  if (!t) return DefWindowProc(h, msg, wParam, lParam);
  QSignalBlocker block(t);
  const int row = static_cast<int>(wParam);
  switch (msg) {
    case LVM_INSERTCOLUMN:
      return InsertColumn(t, row, reinterpret_cast<const LVCOLUMN*>(lParam));
    case LVM_GETCOLUMN:
      return GetColumn(t, row, reinterpret_cast<LVCOLUMN*>(lParam));
    case LVM_DELETECOLUMN:
      if (!ValidColumn(t, row)) return FALSE;
      t->removeColumn(row);
      return TRUE;
    case LVM_SETCOLUMNWIDTH:
      return SetColumnWidth(t, row, static_cast<short>(LOWORD(static_cast<std::uint64_t>(lParam)))) ? TRUE : FALSE;
    case LVM_INSERTITEM: {
      const auto* item = reinterpret_cast<const LVITEM*>(lParam);
      if (!item || item->iSubItem != 0 || item->iItem < 0) return -1;
      int at = std::min(item->iItem, t->rowCount());
      t->insertRow(at);
      {
        // The views learnt of the row as it came and lay it out and paint it
        // whole; told of each value too, they would place every row again.
        QSignalBlocker quiet(t->model());
        SetRowParam(t, at, 0);
        StampBackground(t, at);
        LVITEM set = *item;
        set.iItem = at;
        SetItem(t, set);
      }
      return at;
    }
    case LVM_SETITEM: {
      const auto* item = reinterpret_cast<const LVITEM*>(lParam);
      return item && SetItem(t, *item) ? TRUE : FALSE;
    }
    case LVM_GETITEM: {
      auto* item = reinterpret_cast<LVITEM*>(lParam);
      if (!item || !ValidRow(t, item->iItem)) return FALSE;
      if (!ValidColumn(t, item->iSubItem) && !(item->iSubItem == 0 && t->columnCount() == 0)) return FALSE;
      if (item->mask & LVIF_TEXT)
        pfq::ItemTextOut(CellText(h, t, item->iItem, item->iSubItem), item->pszText, item->cchTextMax);
      if (item->mask & LVIF_PARAM) item->lParam = RowParam(t, item->iItem);
      if (item->mask & LVIF_STATE) item->state = RowState(t, item->iItem) & item->stateMask;
      return TRUE;
    }
    case LVM_SETITEMTEXT: {
      const auto* item = reinterpret_cast<const LVITEM*>(lParam);
      if (!item || !ValidRow(t, row) || !ValidColumn(t, item->iSubItem)) return FALSE;
      SetCellText(t, row, item->iSubItem, item->pszText);
      return TRUE;
    }
    case LVM_GETITEMTEXT: {
      auto* item = reinterpret_cast<LVITEM*>(lParam);
      if (!item) return 0;
      if (!ValidRow(t, row) || !ValidColumn(t, item->iSubItem))
        return pfq::ItemTextOut(QString(), item->pszText, item->cchTextMax);
      return pfq::ItemTextOut(CellText(h, t, row, item->iSubItem), item->pszText, item->cchTextMax);
    }
    case LVM_GETITEMCOUNT:
      return t->rowCount();
    case LVM_DELETEITEM:
      if (!ValidRow(t, row)) return FALSE;
      t->removeRow(row);
      return TRUE;
    case LVM_DELETEALLITEMS:
      t->setRowCount(0);
      return TRUE;
    case LVM_GETITEMRECT:
      return ItemRect(t, row, reinterpret_cast<RECT*>(lParam));
    case LVM_ENSUREVISIBLE:
      if (!ValidRow(t, row) || t->columnCount() == 0) return FALSE;
      t->scrollTo(t->model()->index(row, 0), QAbstractItemView::EnsureVisible);
      return TRUE;
    case LVM_SUBITEMHITTEST:
      return HitTest(t, reinterpret_cast<LVHITTESTINFO*>(lParam));
    case LVM_GETCOLUMNWIDTH:
      return ValidColumn(t, row) ? t->columnWidth(row) : 0;
    case LVM_SORTITEMS:
      return SortRows(t, reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam)) ? TRUE : FALSE;
    case LVM_SETTEXTBKCOLOR:
      t->textBackground = pfq::ToQColor(static_cast<COLORREF>(lParam));
      return TRUE;
    case LVM_GETTEXTBKCOLOR:
      return t->textBackground.isValid() ? pfq::FromQColor(t->textBackground) : GetSysColor(COLOR_WINDOW);
    case WM_SETFONT: {
      LRESULT r = DefWindowProc(h, msg, wParam, lParam);
      if ((t = TableOf(h))) FitRowHeight(t);
      return r;
    }
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

}  // namespace

namespace pfq {

QString ItemTextIn(const char* text) {
  if (!text || text == LPSTR_TEXTCALLBACK) return QString();
  return ToQt(text);
}

int ItemTextOut(const QString& text, char* out, int size) {
  if (!out || out == LPSTR_TEXTCALLBACK || size <= 0) return 0;
  std::string s = FromQt(text);
  std::size_t n = std::min<std::size_t>(s.size(), static_cast<std::size_t>(size) - 1);
  std::memcpy(out, s.data(), n);
  out[n] = '\0';
  return static_cast<int>(n);
}

void SendMouseClick(QWidget* target, QPoint at, Qt::KeyboardModifiers keys, bool twice) {
  QPointer<QWidget> guard(target);
  const QPointF global = target->mapToGlobal(QPointF(at));
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, keys);
  QCoreApplication::sendEvent(target, &press);
  if (guard) {
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, keys);
    QCoreApplication::sendEvent(target, &release);
  }
  if (guard && twice) {
    QMouseEvent again(QEvent::MouseButtonDblClick, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(target, &again);
    if (guard) {
      QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, keys);
      QCoreApplication::sendEvent(target, &release);
    }
  }
}

void RegisterListViewClass() { RegisterBuiltinClass(WC_LISTVIEW, ListViewProc, MakeListView); }

}  // namespace pfq

namespace pftest {


void ClickListColumn(HWND list, int column) {
  ListViewTable* t = TableOf(list);
  if (!t || !ValidColumn(t, column)) return;
  QHeaderView* header = t->horizontalHeader();
  const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
  pfq::SendMouseClick(header->viewport(), at, Qt::NoModifier, false);
}

void RightClickList(HWND list, int x, int y) {
  ListViewTable* t = TableOf(list);
  if (!t) return;
  QPointer<QWidget> viewport(t->viewport());
  const QPointF at(QPoint(x, y) - ViewportOffset(t));
  const QPointF global = viewport->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &press);
  if (!viewport) return;
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &release);
}

void ClickListRow(HWND list, int row, bool ctrl, bool shift, bool twice) {
  ListViewTable* t = TableOf(list);
  if (!t || !ValidRow(t, row) || t->columnCount() == 0) return;
  const QPoint at(t->columnViewportPosition(0) + t->columnWidth(0) / 2,
                  t->rowViewportPosition(row) + t->rowHeight(row) / 2);
  Qt::KeyboardModifiers keys;
  if (ctrl) keys |= Qt::ControlModifier;
  if (shift) keys |= Qt::ShiftModifier;
  pfq::SendMouseClick(t->viewport(), at, keys, twice);
}

bool ClickListCell(HWND list, int row, int column, bool twice) {
  ListViewTable* t = TableOf(list);
  if (!t || !ValidRow(t, row) || column < 0 || column >= t->columnCount()) return false;
  // The cell is scrolled into view first, as the operator would before clicking it.
  t->scrollTo(t->model()->index(row, column));
  const QPoint at(t->columnViewportPosition(column) + t->columnWidth(column) / 2,
                  t->rowViewportPosition(row) + t->rowHeight(row) / 2);
  pfq::SendMouseClick(t->viewport(), at, Qt::NoModifier, twice);
  return true;
}

}  // namespace pftest
