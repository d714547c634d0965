// Menus and accelerator tables. A menu is a tree of items kept here; the
// window's QMenuBar and the QMenus show it and follow every change at once.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "platform/menu.h"
#include "platform/prompt.h"
#include "platform/qt_internal.h"
#include "platform/system.h"
#include "platform/testing.h"

namespace {

using pfq::Window;

// Gives callers Win32-style menu and accelerator calls on top of Qt, with handles that are keys
// into maps rather than pointers. Edits change the stored items first and then go through Sync,
// which updates a popup's QMenu or rebuilds the owning window's bar. A user's pick travels the
// other way: the QAction calls OnChosen, which looks the command up again and posts WM_COMMAND, or
// records it while TrackPopupMenu is running. Accelerators skip the widgets but consult the
// window's menu, so a grayed command stays blocked from the keyboard too. Item positions and
// QAction positions must stay equal, because hovering, syncing and triggering convert between them
// by index.
struct Item {
  UINT flags = 0;  // MF_ state and kind bits (never MF_BYPOSITION)
  UINT id = 0;
  std::string text;
  HMENU popup = nullptr;
};

// The parent and owner links are what OwnerOf climbs to find the window for messages, so code that
// moves a menu must keep them current. The QPointer turns null by itself if Qt deletes the widget
// first.
struct Menu {
  bool bar = false;
  std::vector<Item> items;
  QPointer<QMenu> qmenu;   // popups, once shown anywhere
  HWND owner = nullptr;    // bars: the window whose menu bar this is
  HMENU parent = nullptr;  // popups: the menu holding this one
  bool system = false;
};

// Owns each menu. The unique_ptr keeps a Menu at one address while other entries come and go, so a
// Menu* stays good until that menu itself is destroyed.
std::map<std::uintptr_t, std::unique_ptr<Menu>> menus;
std::uintptr_t nextMenu = 0x50000;
std::map<std::uintptr_t, HMENU> systemMenus;  // by window

std::uintptr_t Num(const void* h) { return reinterpret_cast<std::uintptr_t>(h); }

// TrackPopupMenu in progress: its owner and the choice.
HWND trackOwner = nullptr;
// While true, OnChosen stores the pick instead of posting it, and the close handler in EnsureQMenu
// stays silent.
bool tracking = false;
UINT trackChoice = 0;

// The bits that describe an item's look and availability, as opposed to its kind. LoadMenu masks
// resource rows with them, so other row flags are dropped there.
constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE;

Menu* Get(HMENU h) {
  auto it = menus.find(Num(h));
  return it == menus.end() ? nullptr : it->second.get();
}

// The counter is raised before use, so the first handle is 0x50004 and the next 0x50008. Destroyed
// numbers are not handed out again, which lets a stale handle simply fail in Get.
HMENU NewMenu(bool bar) {
  auto m = std::make_unique<Menu>();
  m->bar = bar;
  nextMenu += 4;
  menus[nextMenu] = std::move(m);
  return reinterpret_cast<HMENU>(nextMenu);
}

// A static inside the function is built on first call, so a resource can be registered from
// another source file's static initializer, whatever the initialization order.
std::map<std::string, const MenuResource*>& MenuResources() {
  static std::map<std::string, const MenuResource*> r;
  return r;
}
std::map<std::string, const AcceleratorResource*>& AccelResources() {
  static std::map<std::string, const AcceleratorResource*> r;
  return r;
}
struct AccelTable {
  std::vector<ACCEL> rows;
};
std::map<std::uintptr_t, AccelTable> accelTables;
// Remembers the handle given out for a resource, so loading it again finds the existing table.
std::map<const AcceleratorResource*, std::uintptr_t> accelHandles;
std::uintptr_t nextAccel = 0x60000;

// The window that menu messages of this menu go to.
HWND OwnerOf(HMENU h) {
  // Climbs from a popup to the bar that has a window. The limit of 64 steps ends the walk even if
  // parent links form a loop. A context menu has no such bar, so it falls back to the window given
  // to TrackPopupMenu.
  for (int guard = 0; guard < 64 && h; ++guard) {
    Menu* m = Get(h);
    if (!m) break;
    if (m->bar && m->owner) return m->owner;
    if (!m->parent) break;
    h = m->parent;
  }
  return tracking ? trackOwner : nullptr;
}

// Finds an item by command (depth first) or by position.
bool Locate(HMENU h, UINT item, UINT flags, HMENU* where, int* index) {
  // On failure the outputs are left unset, so callers must test the result before reading them. On
  // success, where may be a submenu of h, and edits must be applied to it, not to h.
  Menu* m = Get(h);
  if (!m) return false;
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return false;
    *where = h;
    *index = static_cast<int>(item);
    return true;
  }
  // This menu's own commands are checked before any submenu, so an id present at both levels
  // resolves to the outer one. Popups and separators have no command id to match and can be
  // reached by position only.
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    const Item& it = m->items[i];
    if (!(it.flags & MF_POPUP) && !(it.flags & MF_SEPARATOR) && it.id == item) {
      *where = h;
      *index = static_cast<int>(i);
      return true;
    }
  }
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    HMENU sub = m->items[i].popup;
    if (sub && Locate(sub, item, flags, where, index)) return true;
  }
  return false;
}

// The pointer goes into the vector, so it must not be kept across an insert or erase on the same
// menu.
Item* ItemAt(HMENU h, int index) {
  Menu* m = Get(h);
  if (!m || index < 0 || index >= static_cast<int>(m->items.size())) return nullptr;
  return &m->items[static_cast<std::size_t>(index)];
}

QString ItemText(const Item& it) { return pfq::ToQt(it.text); }

void Sync(HMENU h);

// Looks the command up at the moment of the pick rather than trusting the widget, so an item
// removed or grayed meanwhile does nothing.
void OnChosen(HMENU h, UINT id) {
  HMENU where;
  int index;
  if (!Locate(h, id, MF_BYCOMMAND, &where, &index)) return;
  if (ItemAt(where, index)->flags & (MF_GRAYED | MF_DISABLED)) return;
  if (tracking) {
    trackChoice = id;
    return;
  }
  // Posted rather than sent, so the window handles the command from its message loop, after Qt has
  // finished with the click.
  if (HWND owner = OwnerOf(h)) PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
}

void SendMenuSelect(HWND owner, WPARAM wParam, HMENU menu) {
  if (!owner || !IsWindow(owner)) return;
  SendMessage(owner, WM_MENUSELECT, wParam, static_cast<LPARAM>(Num(menu)));
}

// Reports the highlighted item as WM_MENUSELECT. A popup is identified by position, a command by
// id, and the high word carries the flags. A checked item with id 100 gives 0x0008 | 0x0080 =
// 0x0088 above 0x0064, so wParam is 0x00880064. An index of -1, from an action that isn't in the
// list, is rejected by ItemAt.
void Hovered(HMENU h, int index) {
  Item* it = ItemAt(h, index);
  if (!it) return;
  HWND owner = OwnerOf(h);
  UINT state = (it->flags & kStateBits) | MF_HILITE;
  Menu* m = Get(h);
  if (m && m->system) state |= MF_SYSMENU;
  if (it->flags & MF_POPUP)
    SendMenuSelect(owner, MAKEWPARAM(static_cast<WORD>(index), static_cast<WORD>(state | MF_POPUP)), h);
  else if (it->flags & MF_SEPARATOR)
    SendMenuSelect(owner, MAKEWPARAM(0, static_cast<WORD>(state | MF_SEPARATOR)), h);
  else
    SendMenuSelect(owner, MAKEWPARAM(static_cast<WORD>(it->id), static_cast<WORD>(state)), h);
}

// The position of a popup inside the menu that holds it.
int PositionInParent(HMENU h) {
  // Yields 0 both for the first position and for a menu with no parent, such as a context menu.
  Menu* m = Get(h);
  Menu* p = m ? Get(m->parent) : nullptr;
  if (!p) return 0;
  for (std::size_t i = 0; i < p->items.size(); ++i)
    if (p->items[i].popup == h) return static_cast<int>(i);
  return 0;
}

bool OpenMenuShown() { return QApplication::activePopupWidget() != nullptr; }

// Creates the widget on first need and returns the same one afterwards. The handlers capture the
// handle, not the Menu, so each looks the menu up afresh and copes with its having been destroyed.
QMenu* EnsureQMenu(HMENU h) {
  Menu* m = Get(h);
  if (!m) return nullptr;
  if (m->qmenu) return m->qmenu.data();
  auto* q = new QMenu;
  // Must be set before Sync below, which returns early for a menu without a widget and would leave
  // this one empty.
  m->qmenu = q;
  // Sent synchronously before the popup appears, which gives the owner the chance to check or gray
  // items in time to be seen.
  QObject::connect(q, &QMenu::aboutToShow, q, [h] {
    if (HWND owner = OwnerOf(h))
      SendMessage(owner, WM_INITMENUPOPUP, static_cast<WPARAM>(Num(h)),
                  MAKELPARAM(static_cast<WORD>(PositionInParent(h)), Get(h) && Get(h)->system ? 1 : 0));
  });
  QObject::connect(q, &QMenu::hovered, q, [h](QAction* a) {
    Menu* m = Get(h);
    if (!m || !m->qmenu) return;
    Hovered(h, static_cast<int>(m->qmenu->actions().indexOf(a)));
  });
  QObject::connect(q, &QMenu::aboutToHide, q, [h] {
    // TrackPopupMenu reports the closing itself once exec returns, so reporting it here as well
    // would send it twice.
    if (tracking) return;
    HWND owner = OwnerOf(h);
    if (!owner) return;
    // Moving from one menu of the bar to the next is not the end of the menu.
    QTimer::singleShot(0, [owner] {
      if (!OpenMenuShown()) pfq::MenuClosed(owner);
    });
  });
  Sync(h);
  return q;
}

// Only a checked item is made checkable. A plain command therefore doesn't gain a tick from Qt
// when clicked; the tick comes from the stored flags.
void Apply(QAction* a, const Item& it) {
  a->setText(ItemText(it));
  a->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
  bool checked = it.flags & MF_CHECKED;
  a->setCheckable(checked);
  a->setChecked(checked);
}

// Fills a menu or menu bar widget with the items.
void Build(QWidget* container, HMENU h) {
  // Adds exactly one action per item, in order, which is what keeps action indexes equal to item
  // positions.
  Menu* m = Get(h);
  if (!m) return;
  auto* qmenu = dynamic_cast<QMenu*>(container);
  auto* qbar = dynamic_cast<QMenuBar*>(container);
  if (qmenu) qmenu->clear();
  if (qbar) qbar->clear();
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    Item it = m->items[i];
    QAction* a;
    if (it.flags & MF_SEPARATOR) {
      a = new QAction(container);
      a->setSeparator(true);
      container->addAction(a);
      continue;
    }
    // EnsureQMenu fills the submenu in turn, so building a bar builds the whole tree below it. A
    // popup item whose menu no longer exists gets an ordinary action, which keeps the later
    // positions aligned.
    if ((it.flags & MF_POPUP) && Get(it.popup)) {
      QMenu* sub = EnsureQMenu(it.popup);
      sub->setTitle(ItemText(it));
      a = sub->menuAction();
      container->addAction(a);
    } else {
      a = new QAction(container);
      UINT id = it.id;
      QObject::connect(a, &QAction::triggered, a, [h, id] { OnChosen(h, id); });
      container->addAction(a);
    }
    Apply(a, it);
  }
}

// Brings the Qt side of a menu up to date: in place when only states and
// texts changed, rebuilt when items came or went.
void Sync(HMENU h) {
  // A bar is rebuilt whole through AttachMenuBar, or left alone if no window has it. A popup
  // without a widget needs nothing yet, as EnsureQMenu fills it on creation.
  Menu* m = Get(h);
  if (!m) return;
  if (m->bar) {
    if (m->owner) pfq::AttachMenuBar(m->owner);
    return;
  }
  QMenu* q = m->qmenu.data();
  if (!q) return;
  QList<QAction*> actions = q->actions();
  // In-place updating needs the same number of entries, separators in the same places and the same
  // submenu widgets. Swapping one submenu for another keeps the count but fails the widget
  // comparison, so it forces a rebuild.
  bool same = actions.size() == static_cast<qsizetype>(m->items.size());
  for (std::size_t i = 0; same && i < m->items.size(); ++i) {
    const Item& it = m->items[i];
    QAction* a = actions[static_cast<qsizetype>(i)];
    bool sep = it.flags & MF_SEPARATOR;
    bool pop = (it.flags & MF_POPUP) && Get(it.popup);
    if (a->isSeparator() != sep || (a->menu() != nullptr) != pop) same = false;
    if (pop && Get(it.popup)->qmenu.data() != a->menu()) same = false;
  }
  if (!same) {
    Build(q, h);
    return;
  }
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    const Item& it = m->items[i];
    if (it.flags & MF_SEPARATOR) continue;
    QAction* a = actions[static_cast<qsizetype>(i)];
    if (a->menu()) a->menu()->setTitle(ItemText(it));
    Apply(a, it);
  }
}

// Sync of the menu that holds this item (and, for a bar, the window's bar).
void Changed(HMENU h) { Sync(h); }

// Destroys a menu with everything below it. The entry leaves the map before the recursion, so a
// menu reached a second time is no longer found and the descent ends.
void DestroyTree(HMENU h) {
  auto it = menus.find(Num(h));
  if (it == menus.end()) return;
  std::unique_ptr<Menu> m = std::move(it->second);
  menus.erase(it);
  for (const Item& i : m->items)
    if (i.popup) DestroyTree(i.popup);
  if (m->bar && m->owner)
    if (Window* w = pfq::Find(m->owner); w && w->menu == h) {
      // Cleared before the call below so that AttachMenuBar finds no menu and empties and hides
      // the bar.
      w->menu = nullptr;
      pfq::AttachMenuBar(m->owner);
    }
  delete m->qmenu.data();
}

// Validates and fills an item without inserting it. For a popup it also sets the submenu's parent,
// so the caller is expected to insert the item into that same container. On failure neither the
// output nor any parent link is touched.
bool MakeItem(UINT flags, UINT_PTR idOrPopup, const char* text, HMENU container, Item* out) {
  Item it;
  it.flags = flags & ~static_cast<UINT>(MF_BYPOSITION);
  if (flags & MF_SEPARATOR) {
    // Replaces all flags, so a separator never carries state, text or an id.
    it.flags = MF_SEPARATOR;
  } else if (flags & MF_POPUP) {
    HMENU sub = reinterpret_cast<HMENU>(idOrPopup);
    Menu* s = Get(sub);
    // Refuses an unknown submenu and a menu placed directly inside itself.
    if (!s || sub == container) return false;
    s->parent = container;
    it.popup = sub;
    it.text = text ? text : "";
  } else {
    // Ids are cut to 16 bits because WM_COMMAND carries them in a WORD: 0x12345 is stored as
    // 0x2345.
    it.id = static_cast<UINT>(idOrPopup & 0xFFFF);
    it.text = text ? text : "";
  }
  *out = std::move(it);
  return true;
}

// One line per item that isn't a separator, so Copy, separator, Paste gives "Copy\nPaste". A
// submenu contributes its title but not its contents.
std::string JoinedTexts(HMENU h) {
  std::string r;
  Menu* m = Get(h);
  if (!m) return r;
  bool first = true;
  for (const Item& it : m->items) {
    if (it.flags & MF_SEPARATOR) continue;
    if (!first) r.push_back('\n');
    r += it.text;
    first = false;
  }
  return r;
}

QMenuBar* BarOf(Window* w) { return w ? dynamic_cast<QMenuBar*>(w->menuBar.data()) : nullptr; }

}  // namespace

// =======================================================================================
namespace pfq {

// Makes the bar widget match the window's current menu, and is also how Sync refreshes a bar. Does
// nothing for a window without a QMenuBar.
void AttachMenuBar(HWND hwnd) {
  Window* w = Find(hwnd);
  QMenuBar* bar = BarOf(w);
  if (!bar) return;
  // The property marks the widget as connected. Since this function runs on each change to the
  // bar, connecting again each time would multiply the WM_MENUSELECT messages.
  if (!bar->property("pfConnected").toBool()) {
    bar->setProperty("pfConnected", true);
    QObject::connect(bar, &QMenuBar::hovered, bar, [hwnd, bar](QAction* a) {
      MenuBarPopupHovered(hwnd, static_cast<int>(bar->actions().indexOf(a)));
    });
  }
  Menu* m = Get(w->menu);
  if (m) {
    // A menu is the bar of one window at a time.
    for (auto& [n, other] : menus)
      if (other->bar && other->owner == hwnd && other.get() != m) other->owner = nullptr;
    m->owner = hwnd;
    Build(bar, w->menu);
    bar->show();
  } else {
    bar->clear();
    bar->hide();
  }
  // Needed on both paths, since the bar may just have appeared or vanished and changed the room
  // left for the window's content.
  LayoutWindow(hwnd);
}

void DestroyWindowMenu(HWND hwnd) {
  Window* w = Find(hwnd);
  if (w && w->menu) {
    HMENU m = w->menu;
    // With no owner, DestroyTree skips its AttachMenuBar call and doesn't lay out a window that is
    // going away.
    if (Menu* menu = Get(m)) menu->owner = nullptr;  // the widget goes with the window
    w->menu = nullptr;
    DestroyTree(m);
  }
  auto s = systemMenus.find(Num(hwnd));
  if (s != systemMenus.end()) {
    DestroyTree(s->second);
    systemMenus.erase(s);
  }
}

void MenuBarPopupHovered(HWND owner, int position) {
  Window* w = Find(owner);
  if (!w || !w->menu) return;
  Item* it = ItemAt(w->menu, position);
  if (!it) return;
  Hovered(w->menu, position);
}

void MenuItemHovered(HMENU menu, int position) { Hovered(menu, position); }

// Flags of 0xFFFF with a null menu are the Win32 sign that the menu has closed; wParam is
// 0xFFFF0000.
void MenuClosed(HWND owner) { SendMenuSelect(owner, MAKEWPARAM(0, 0xFFFF), nullptr); }

// Searches the window's bar and its submenus, not its system menu.
bool FindMenuCommand(HWND owner, UINT id, HMENU* menu, int* position) {
  Window* w = Find(owner);
  if (!w || !w->menu) return false;
  return Locate(w->menu, id, MF_BYCOMMAND, menu, position);
}

// Fires a command as if the user had picked it. True means an enabled item was found and
// triggered, not that the window has handled it yet.
bool TriggerMenuCommand(HWND owner, UINT id) {
  HMENU where;
  int index;
  if (!FindMenuCommand(owner, id, &where, &index)) return false;
  Item* it = ItemAt(where, index);
  if (!it || (it->flags & (MF_GRAYED | MF_DISABLED))) return false;
  Menu* m = Get(where);
  QList<QAction*> actions;
  if (m->bar) {
    if (QMenuBar* bar = BarOf(Find(owner))) actions = bar->actions();
  } else if (m->qmenu) {
    actions = m->qmenu->actions();
  }
  // Going through the QAction follows the same path as a click. Popups that were never shown have
  // no actions, so the list is empty and OnChosen is called directly.
  if (index < actions.size()) {
    actions[index]->trigger();
  } else {
    OnChosen(where, id);
  }
  return true;
}

}  // namespace pfq

// =======================================================================================

void RegisterMenuResource(const MenuResource* menu) {
  // Stores the pointer, not a copy, so the resource must outlive its use here. A later
  // registration under the same key replaces the earlier one.
  if (menu && menu->name) MenuResources()[pfq::ResourceKey(menu->name)] = menu;
}

void RegisterAcceleratorResource(const AcceleratorResource* table) {
  if (table && table->name) AccelResources()[pfq::ResourceKey(table->name)] = table;
}

HMENU LoadMenu(HINSTANCE, const char* name) {
  // Each successful call builds a separate tree, so changes to one loaded menu don't show in
  // another loaded from the same resource.
  auto found = MenuResources().find(pfq::ResourceKey(name));
  if (found == MenuResources().end()) {
    SetLastError(ENOENT);
    return nullptr;
  }
  const MenuResource* res = found->second;
  HMENU bar = NewMenu(true);
  // A stack of the menus still open, innermost last. For the rows Popup, Item, End, Item, the
  // first item lands in the submenu and the second in the bar.
  std::vector<HMENU> open{bar};
  for (int i = 0; i < res->count; ++i) {
    const MenuResourceRow& row = res->rows[i];
    // Stays valid when NewMenu adds to the map below, because the Menu objects themselves don't
    // move.
    Menu* top = Get(open.back());
    switch (row.kind) {
      case MenuRow::Popup: {
        HMENU sub = NewMenu(false);
        Get(sub)->parent = open.back();
        Item it;
        it.flags = MF_POPUP | (row.flags & kStateBits);
        it.text = row.text ? row.text : "";
        it.popup = sub;
        top->items.push_back(it);
        open.push_back(sub);
        break;
      }
      case MenuRow::Item: {
        Item it;
        it.flags = row.flags & kStateBits;
        it.id = row.id;
        it.text = row.text ? row.text : "";
        top->items.push_back(it);
        break;
      }
      case MenuRow::Separator: {
        Item it;
        it.flags = MF_SEPARATOR;
        top->items.push_back(it);
        break;
      }
      case MenuRow::End:
        // The bar is never popped, so a surplus End row is ignored and open.back() always exists.
        if (open.size() > 1) open.pop_back();
        break;
    }
  }
  return bar;
}

HMENU CreateMenu() { return NewMenu(true); }

HMENU CreatePopupMenu() { return NewMenu(false); }

BOOL DestroyMenu(HMENU menu) {
  Menu* m = Get(menu);
  if (!m) return FALSE;
  // Detach from the menu that holds it.
  if (Menu* p = Get(m->parent)) {
    auto& items = p->items;
    items.erase(std::remove_if(items.begin(), items.end(), [menu](const Item& i) { return i.popup == menu; }),
                items.end());
    // Saved first, because DestroyTree frees m. The parent is synced last, when its item is gone
    // and its widget can be matched to what remains.
    HMENU parent = m->parent;
    DestroyTree(menu);
    Changed(parent);
    return TRUE;
  }
  DestroyTree(menu);
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return Get(menu) ? TRUE : FALSE; }

HMENU GetSubMenu(HMENU menu, int position) {
  Item* it = ItemAt(menu, position);
  return it && (it->flags & MF_POPUP) ? it->popup : nullptr;
}

int GetMenuItemCount(HMENU menu) {
  Menu* m = Get(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  Item* it = ItemAt(menu, position);
  // A popup and a missing item both give 0xFFFFFFFF, while a separator gives 0.
  if (!it || (it->flags & MF_POPUP)) return static_cast<UINT>(-1);
  if (it->flags & MF_SEPARATOR) return 0;
  return it->id;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, const char* text) {
  Menu* m = Get(menu);
  Item it;
  // The container is checked first, so a failed append to an unknown menu doesn't change the
  // submenu's parent.
  if (!m || !MakeItem(flags, idOrPopup, text, menu, &it)) return FALSE;
  m->items.push_back(it);
  Changed(menu);
  return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, const char* text) {
  HMENU where = menu;
  int index;
  if (flags & MF_BYPOSITION) {
    Menu* m = Get(menu);
    if (!m) return FALSE;
    // A position past the end appends: with 3 items, both 3 and 0xFFFFFFFF insert at index 3. By
    // command, the new item goes before the one found, in whichever submenu holds it.
    index = position >= m->items.size() ? static_cast<int>(m->items.size()) : static_cast<int>(position);
  } else if (!Locate(menu, position, flags, &where, &index)) {
    return FALSE;
  }
  Item it;
  if (!MakeItem(flags, idOrPopup, text, where, &it)) return FALSE;
  Menu* m = Get(where);
  m->items.insert(m->items.begin() + index, it);
  Changed(where);
  return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, const char* text) {
  HMENU where;
  int index;
  if (!Locate(menu, position, flags, &where, &index)) return FALSE;
  // Built completely from the arguments, so checked or grayed state that isn't passed in flags is
  // not carried over from the old item.
  Item it;
  if (!MakeItem(flags, idOrPopup, text, where, &it)) return FALSE;
  Item* old = ItemAt(where, index);
  if (old->popup && old->popup != it.popup) DestroyMenu(old->popup);  // a replaced submenu goes, as on Windows
  if (!(old = ItemAt(where, index))) return FALSE;
  *old = it;
  Changed(where);
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  HMENU where;
  int index;
  if (!Locate(menu, position, flags, &where, &index)) return FALSE;
  Menu* m = Get(where);
  HMENU sub = m->items[static_cast<std::size_t>(index)].popup;
  m->items.erase(m->items.begin() + index);
  // Deleting an item takes its submenu and everything below with it. RemoveMenu is the call that
  // spares the submenu.
  if (sub) DestroyTree(sub);
  Changed(where);
  return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  HMENU where;
  int index;
  if (!Locate(menu, position, flags, &where, &index)) return FALSE;
  Menu* m = Get(where);
  HMENU sub = m->items[static_cast<std::size_t>(index)].popup;
  m->items.erase(m->items.begin() + index);
  // The submenu stays alive on its own. The caller can insert it elsewhere or must destroy it; the
  // cleared parent keeps OwnerOf from climbing into the old menu.
  if (Menu* s = Get(sub)) s->parent = nullptr;
  Changed(where);
  return TRUE;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  HMENU where;
  int index;
  if (!Locate(menu, item, flags, &where, &index)) return static_cast<DWORD>(-1);
  Item* it = ItemAt(where, index);
  // flags does double duty: MF_BYPOSITION selects the lookup and MF_CHECKED the new state. Without
  // MF_CHECKED the item is unchecked, as MF_UNCHECKED is 0.
  DWORD previous = it->flags & MF_CHECKED;
  if (flags & MF_CHECKED)
    it->flags |= MF_CHECKED;
  else
    it->flags &= ~static_cast<UINT>(MF_CHECKED);
  Changed(where);
  return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  HMENU where;
  int index;
  if (!Locate(menu, item, flags, &where, &index)) return -1;
  Item* it = ItemAt(where, index);
  BOOL previous = static_cast<BOOL>(it->flags & (MF_GRAYED | MF_DISABLED));
  // Both disabling bits are replaced together, so passing MF_ENABLED, which is 0, clears whichever
  // was set.
  it->flags = (it->flags & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  Changed(where);
  return previous;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  HMENU where;
  int index;
  if (!Locate(menu, item, flags, &where, &index)) return static_cast<UINT>(-1);
  Item* it = ItemAt(where, index);
  UINT state = it->flags & (kStateBits | MF_POPUP | MF_SEPARATOR);
  // For a popup the high part holds the number of entries: a plain submenu with 3 items gives 0x10
  // | (3 << 8) = 0x0310.
  if (it->flags & MF_POPUP) state = (state & 0xFF) | (static_cast<UINT>(GetMenuItemCount(it->popup)) << 8);
  return state;
}

int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags) {
  HMENU where;
  int index;
  if (!Locate(menu, item, flags, &where, &index)) return 0;
  const std::string& text = ItemAt(where, index)->text;
  // Without a buffer the result is the full length, excluding the terminator, so a caller can size
  // one. With a buffer of 5, "Open File" is cut to "Open" and 4 is returned.
  if (!buffer || size <= 0) return static_cast<int>(text.size());
  int n = std::min(static_cast<int>(text.size()), size - 1);
  std::memcpy(buffer, text.data(), static_cast<std::size_t>(n));
  buffer[n] = '\0';
  return n;
}

std::string pftest::SavePicture(HMENU menu, const std::string& name) {
  QMenu* q = EnsureQMenu(menu);
  if (!q) return {};
  Sync(menu);
  // A menu that was never shown has no final style or size yet, so both are settled before it is
  // drawn into the image.
  q->ensurePolished();
  q->adjustSize();
  return pfq::SavePictureFile(q->grab().toImage(), name);
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  Menu* m = Get(menu);
  if (!m) return FALSE;
  UINT chosen = 0;
  // A registered responder answers in place of the user and no widget is opened. Its command must
  // be positive, present in this menu and enabled; otherwise it counts as no choice.
  if (PromptResponder* responder = GetPromptResponder()) {
    Prompt p;
    p.kind = PromptKind::PopupMenu;
    p.text = JoinedTexts(menu);
    p.flags = flags;
    PromptAnswer answer = responder->Answer(p);
    // Only an item the operator could pick counts.
    HMENU where;
    int index;
    if (answer.command > 0 && Locate(menu, static_cast<UINT>(answer.command), MF_BYCOMMAND, &where, &index) &&
        !(ItemAt(where, index)->flags & (MF_GRAYED | MF_DISABLED)))
      chosen = static_cast<UINT>(answer.command);
  } else {
    QMenu* q = EnsureQMenu(menu);
    if (!q) return FALSE;
    Sync(menu);
    // Saved and put back after exec, which runs its own event loop: a window may open another
    // context menu from inside it, and the outer one must get its owner back.
    HWND previousOwner = trackOwner;
    bool previousTracking = tracking;
    trackOwner = owner;
    tracking = true;
    trackChoice = 0;
    // Blocks until the menu closes. Meanwhile OnChosen puts the pick in trackChoice, which stays 0
    // if the user dismisses the menu.
    q->exec(QPoint(x, y));
    chosen = trackChoice;
    tracking = previousTracking;
    trackOwner = previousOwner;
    if (owner && !(flags & TPM_NONOTIFY)) pfq::MenuClosed(owner);
  }
  // Here 0 means nothing was picked, and no command is posted. Without this flag the result is
  // TRUE even when the menu was dismissed.
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  if (chosen && owner) PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
  return TRUE;
}

// The menu starts empty, is created on first request and is then shared by later calls for the
// same window until DestroyWindowMenu removes it.
HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  if (revert || !IsWindow(hwnd)) return nullptr;
  auto it = systemMenus.find(Num(hwnd));
  if (it != systemMenus.end()) return it->second;
  HMENU m = NewMenu(false);
  Get(m)->system = true;
  systemMenus[Num(hwnd)] = m;
  return m;
}

// ---- Accelerators ---------------------------------------------------------------------

HACCEL LoadAccelerators(HINSTANCE, const char* name) {
  auto found = AccelResources().find(pfq::ResourceKey(name));
  if (found == AccelResources().end()) {
    SetLastError(ENOENT);
    return nullptr;
  }
  auto h = accelHandles.find(found->second);
  if (h != accelHandles.end() && accelTables.count(h->second)) return reinterpret_cast<HACCEL>(h->second);
  AccelTable t;
  // Rows are copied into the table, so translating keys doesn't read the resource again.
  t.rows.assign(found->second->rows, found->second->rows + found->second->count);
  nextAccel += 4;
  accelTables[nextAccel] = std::move(t);
  accelHandles[found->second] = nextAccel;
  return reinterpret_cast<HACCEL>(nextAccel);
}

// Returns 1 when a row matched, which tells the message loop not to dispatch the key further. The
// first matching row wins.
int TranslateAccelerator(HWND hwnd, HACCEL table, MSG* msg) {
  if (!hwnd || !msg || !IsWindow(hwnd)) return 0;
  auto t = accelTables.find(Num(table));
  if (t == accelTables.end()) return 0;
  bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
  bool character = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
  if (!keyDown && !character) return 0;
  int mods = pfq::KeyModifiersOf(msg);
  bool shift = mods & Qt::ShiftModifier, ctrl = mods & Qt::ControlModifier, alt = mods & Qt::AltModifier;
  for (const ACCEL& a : t->second.rows) {
    bool match;
    // Virtual-key rows need the exact modifiers: a Ctrl+S row does not fire for Ctrl+Shift+S. In
    // character rows the code already reflects Shift and Ctrl, so only Alt is compared.
    if (a.fVirt & FVIRTKEY) {
      match = keyDown && msg->wParam == a.key && shift == bool(a.fVirt & FSHIFT) && ctrl == bool(a.fVirt & FCONTROL) &&
              alt == bool(a.fVirt & FALT);
    } else {
      match = character && msg->wParam == a.key && alt == bool(a.fVirt & FALT);
    }
    if (!match) continue;
    // A command whose menu item is grayed is swallowed, not sent.
    HMENU where;
    int index;
    if (pfq::FindMenuCommand(hwnd, a.cmd, &where, &index) && (ItemAt(where, index)->flags & (MF_GRAYED | MF_DISABLED)))
      return 1;
    // The 1 in the high word marks an accelerator, where a menu pick has 0: command 100 gives
    // 0x00010064. It is sent, so the window has handled it before this returns. An id absent from
    // the menu is sent as well.
    SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
    return 1;
  }
  return 0;
}
