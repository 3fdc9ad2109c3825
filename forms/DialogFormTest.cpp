/*
 * Tests the dialog form, its controls and the dialog service with real windows on the test's own
 * thread. Most tests share a fixture that shows a small dialog, sends it messages as the user or
 * the host would, and compares window state, pixels or the list of events the dialog recorded. The
 * dialogs free themselves when their windows go, so the tests follow them through a handle field
 * and a count of destructor runs instead of deleting them. Tests that depend on posted messages or
 * painting call Pump before they look.
 */
#include "forms/DialogForm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/BannerPane.h"
#include "forms/FlatLook.h"
#include "forms/MessageBox.h"
#include "core/ModalLoop.h"
#include "forms/ScriptedDialogService.h"
#include "tools/testplayer/Screenshot.h"

namespace {

// Written by the dialog, not by the tests: it is non-null just while a test dialog has its window,
// which is how TearDown knows whether one is left to destroy.
HWND handleField = nullptr;
int destroyed = 0;

// Tab numbers count within one parent. The stops are txtName 0, chkOn 1, then the radio buttons
// inside gbWhich (2), lstRows 3 and btnCancel 5; txtHidden has 4 but is hidden, and the rows with
// -1 are no stops.
const TDlgItem kLayout[] = {
    // name        kind                  left top  w    h   text      tab flags  parent
    {"lblName", TDlgKind::Label, 16, 10, 60, 13, "名字:"},
    {"btnCancel", TDlgKind::Button, 200, 160, 80, 25, "取消", 5},
    {"txtName", TDlgKind::Edit, 80, 8, 150, 18, "", 0},
    {"chkOn", TDlgKind::CheckBox, 16, 40, 120, 17, "打开", 1},
    {"gbWhich", TDlgKind::GroupBox, 16, 64, 200, 60, "哪一个", 2},
    {"rbnLeft", TDlgKind::RadioButton, 8, 18, 80, 17, "左", 0, 0, "gbWhich"},
    {"rbnRight", TDlgKind::RadioButton, 100, 18, 80, 17, "右", 1, 0, "gbWhich"},
    {"lstRows", TDlgKind::CheckListView, 240, 8, 150, 100, "", 3},
    {"txtHidden", TDlgKind::Edit, 240, 120, 50, 18, "", 4, dfHidden},
    {"lstOnDemand", TDlgKind::ListView, 300, 130, 90, 60, "", -1, dfRowsOnDemand},
};

class TTestDialog : public TDialogForm {
 public:
  TTestDialog();
  ~TTestDialog() override { ++destroyed; }

  void btnCancelClick(TDialogControl&) { Close(); }
  // Records the sender's name, with "!" added when the event came while Ready was false. One
  // handler serves several events, so a test tells a Change from an Exit only by its place in the
  // list.
  void Count(TDialogControl& sender) { events.push_back(sender.Name() + (Ready ? "" : "!")); }
  std::vector<std::string> events;

 private:
  static const TDlgBinding<TTestDialog> kBindings[];
};

const TDlgBinding<TTestDialog> TTestDialog::kBindings[] = {
    {"btnCancel", TDlgEvent::Click, &TTestDialog::btnCancelClick},
    {"chkOn", TDlgEvent::Click, &TTestDialog::Count},
    {"rbnLeft", TDlgEvent::Click, &TTestDialog::Count},
    {"rbnRight", TDlgEvent::Click, &TTestDialog::Count},
    {"txtName", TDlgEvent::Change, &TTestDialog::Count},
    {"txtName", TDlgEvent::Exit, &TTestDialog::Count},
    {"lstRows", TDlgEvent::Select, &TTestDialog::Count},
    {"lstRows", TDlgEvent::Check, &TTestDialog::Count},
};

// The bindings are made before the lists get their columns, and Ready is raised last. When the
// window is refused the constructor returns early and Handle() stays null, which SetUp asserts
// against. Bind looks names up with Item, so a misspelt name in kBindings throws here.
TTestDialog::TTestDialog() {
  TDialogArgs args;
  args.ClassName = "OrumaTestDialog";
  args.Caption = "测试";
  args.ClientWidth = 400;
  args.ClientHeight = 200;
  args.HandleField = &handleField;
  if (!CreateDialogForm(args, kLayout)) return;
  Bind(this, kBindings);
  Item("lstRows").AddColumn("行", 100);
  Item("lstOnDemand").AddColumn("行", 50);
  Item("lstOnDemand").AddColumn("id", 40);
  Ready = true;
}

// Handles what is waiting and returns when the queue is empty. The limit of 100 messages keeps a
// test from hanging when a window goes on producing messages, as one does that never validates its
// update region.
void Pump() {
  MSG msg;
  for (int i = 0; i < 100 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// A character as the host's message loop delivers it: to the focused window.
void Type(char key) {
  // The cast keeps a byte above 127 from being sign-extended into wParam. The message goes
  // straight to the focused window's procedure, so a test must set the focus first.
  SendMessageA(GetFocus(), WM_CHAR, static_cast<unsigned char>(key), 1);
}

std::string ClassOf(HWND hwnd) {
  char name[64] = "";
  GetClassNameA(hwnd, name, sizeof name);
  return name;
}

// The fixture does not own the dialog. After a test has closed it the pointer dangles, and only
// handleField may be used to find out whether a window is left.
class DialogForm : public testing::Test {
 protected:
  void SetUp() override {
    destroyed = 0;
    dialog = new TTestDialog();
    ASSERT_NE(dialog->Handle(), nullptr);
    dialog->Show();
    SetForegroundWindow(dialog->Handle());
    Pump();
  }
  // Destroying the window also frees the object. The field is null already when the test closed
  // the dialog itself.
  void TearDown() override {
    if (handleField) DestroyWindow(handleField);
    Pump();
    handleField = nullptr;
  }
  TTestDialog* dialog = nullptr;
};

}  // namespace

TEST_F(DialogForm, MakesRealControlsAtTheTablesPixels) {
  EXPECT_EQ(handleField, dialog->Handle());
  EXPECT_EQ(dialog->ClientWidth(), 400);
  EXPECT_EQ(dialog->ClientHeight(), 200);
  // Bounds are left, top, right and bottom, worked out from the table's left, top, width and
  // height: txtName at 80, 8 with 150 x 18 gives 80, 8, 230, 26.
  const struct {
    const char* Name;
    const char* Class;
    RECT Bounds;
  } cases[] = {
      {"txtName", "Edit", {80, 8, 230, 26}},
      {"btnCancel", "Button", {200, 160, 280, 185}},
      {"chkOn", "Button", {16, 40, 136, 57}},
      {"lblName", "Static", {16, 10, 76, 23}},
      {"lstRows", "SysListView32", {240, 8, 390, 108}},
      {"rbnRight", "Button", {100, 18, 180, 35}},  // inside its group box
  };
  for (const auto& c : cases) {
    TDialogControl& item = dialog->Item(c.Name);
    EXPECT_EQ(ClassOf(item.Handle()), c.Class) << c.Name;
    RECT rc{};
    GetWindowRect(item.Handle(), &rc);
    // Turns the two corners from screen coordinates into the client coordinates of the direct
    // parent, which are those the table uses. For rbnRight that parent is the group box and not
    // the form.
    MapWindowPoints(HWND_DESKTOP, GetParent(item.Handle()), reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(rc.left, c.Bounds.left) << c.Name;
    EXPECT_EQ(rc.top, c.Bounds.top) << c.Name;
    EXPECT_EQ(rc.right, c.Bounds.right) << c.Name;
    EXPECT_EQ(rc.bottom, c.Bounds.bottom) << c.Name;
  }
  EXPECT_EQ(GetParent(dialog->Item("rbnLeft").Handle()), dialog->Item("gbWhich").Handle());
  EXPECT_EQ(dialog->Item("txtName").Text(), "");
  EXPECT_EQ(dialog->Item("chkOn").Text(), "打开");
  EXPECT_FALSE(dialog->Item("txtHidden").Visible());
  EXPECT_THROW(dialog->Item("nothing"), std::out_of_range);
}

TEST_F(DialogForm, TabMovesForwardInTabOrderAndWrapsAlsoFromAnEdit) {
  dialog->Item("txtName").SetFocus();
  // Starts from txtName, so the last step shows the wrap back to it. Between lstRows and btnCancel
  // the hidden txtHidden is passed over, and the group box gives its place to the radio buttons
  // inside it.
  const char* order[] = {"chkOn", "rbnLeft", "rbnRight", "lstRows", "btnCancel", "txtName"};
  for (const char* name : order) {
    Type('\t');
    EXPECT_TRUE(dialog->Item(name).Focused()) << name;
  }
  EXPECT_EQ(dialog->Item("txtName").Text(), "");  // no tab character went in
  // Shift+Tab arrives as the same character and moves forward too.
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  // The high bit marks a key as down. The state belongs to the whole thread, so Shift is released
  // again before the check, or later tests would run with it held.
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  Type('\t');
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  EXPECT_TRUE(dialog->Item("chkOn").Focused());
}

// A host that runs IsDialogMessage takes Tab for itself unless the focused window asks for it with
// DLGC_WANTTAB, and then the form's key preview would not see the key.
TEST_F(DialogForm, AnswersGetDlgCodeWithWantTab) {
  EXPECT_TRUE(SendMessageA(dialog->Handle(), WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB);
  EXPECT_TRUE(SendMessageA(dialog->Item("txtName").Handle(), WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB);
}

TEST_F(DialogForm, EveryWayOfClosingClearsTheHandleFieldAndFreesTheForm) {
  // Each way is tried on a fresh dialog; SetUp made the first.
  const std::function<void(TTestDialog*)> ways[] = {
      [](TTestDialog* d) {
        d->Item("txtName").SetFocus();
        Type(27);  // Esc while an edit has the focus
      },
      [](TTestDialog* d) { SendMessageA(d->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); },
      [](TTestDialog* d) { SendMessageA(d->Item("btnCancel").Handle(), BM_CLICK, 0, 0); },
      [](TTestDialog* d) { DestroyWindow(d->Handle()); },  // shut-down's way
  };
  for (size_t i = 0; i < std::size(ways); ++i) {
    if (i > 0) {
      dialog = new TTestDialog();
      dialog->Show();
    }
    // Read before the dialog is closed, because the object may be gone right after and only the
    // handle can still be asked about.
    HWND hwnd = dialog->Handle();
    destroyed = 0;
    ways[i](dialog);
    // Lets anything the closing has posted run before the checks.
    Pump();
    EXPECT_EQ(handleField, nullptr) << "way " << i;
    EXPECT_FALSE(IsWindow(hwnd)) << "way " << i;
    EXPECT_EQ(destroyed, 1) << "way " << i;
  }
}

TEST_F(DialogForm, RaisesClickForCheckBoxesFromCodeAndForRadioButtonsOnlyOnARealChange) {
  // Moving the focus off txtName raises its Exit, which Count records too. Doing it first and then
  // clearing the list leaves only the clicks under test.
  dialog->Item("chkOn").SetFocus();
  dialog->events.clear();
  dialog->Item("chkOn").SetChecked(true);
  dialog->Item("chkOn").SetChecked(true);  // no change, no event
  SendMessageA(dialog->Item("chkOn").Handle(), BM_CLICK, 0, 0);  // the user unchecks it
  EXPECT_FALSE(dialog->Item("chkOn").Checked());
  SendMessageA(dialog->Item("rbnLeft").Handle(), BM_CLICK, 0, 0);
  SendMessageA(dialog->Item("rbnLeft").Handle(), BM_CLICK, 0, 0);  // already checked
  // Unchecks rbnLeft as well, but only the button that becomes checked raises Click, so the list
  // gains one name and not two.
  dialog->Item("rbnRight").SetChecked(true);
  EXPECT_FALSE(dialog->Item("rbnLeft").Checked());
  EXPECT_TRUE(dialog->Item("rbnRight").Checked());
  // The first chkOn comes from SetChecked and the second from BM_CLICK. The repeated SetChecked
  // and the second click on rbnLeft add nothing.
  EXPECT_EQ(dialog->events, (std::vector<std::string>{"chkOn", "chkOn", "rbnLeft", "rbnRight"}));
}

TEST_F(DialogForm, RaisesChangeForCodeAndTypingAndExitWhenTheFocusMovesOn) {
  {
    // Ready is false only inside this block, so the Change from SetText is recorded with "!".
    TDialogForm::TNotReady filling(*dialog);
    dialog->Item("txtName").SetText("甲");
  }
  EXPECT_TRUE(dialog->Ready);
  dialog->Item("txtName").SetFocus();
  // Equal start and end select nothing and only place the caret, so the typed letter is added
  // behind the text instead of replacing it.
  SendMessageA(dialog->Item("txtName").Handle(), EM_SETSEL, 2, 2);
  Type('b');
  EXPECT_EQ(dialog->Item("txtName").Text(), "甲b");
  dialog->Item("chkOn").SetFocus();
  // In order: the Change from SetText, the Change from typing, and the Exit when chkOn takes the
  // focus.
  EXPECT_EQ(dialog->events, (std::vector<std::string>{"txtName!", "txtName", "txtName"}));
}

TEST_F(DialogForm, GivesTheFormEveryKeyBeforeTheControl) {
  std::string seen;
  dialog->OnKeyPress = [&](char& key) {
    seen += "form";
    if (key == 'x') key = 0;
  };
  dialog->Item("txtName").OnKeyPress = [&](TDialogControl&, char&) { seen += "+edit"; };
  dialog->Item("txtName").SetFocus();
  Type('a');
  Type('x');
  // The a passes the form and then the edit, giving "form+edit". The x is set to 0 by the form's
  // handler, so it adds "form" alone and does not reach the edit's handler or its text.
  EXPECT_EQ(seen, "form+editform");
  EXPECT_EQ(dialog->Item("txtName").Text(), "a");
}

TEST_F(DialogForm, ListRowsKeepHiddenTextsAndReportSelectionAndUserChecks) {
  TDialogControl& list = dialog->Item("lstRows");
  // The list shows a single column, so the second text of each row has no column to appear in;
  // RowText must give it back all the same.
  list.AddRow({"一", "id 1"});
  list.AddRow({"二", "id 2"});
  list.SetRowChecked(1, true);  // from code: no Check event
  EXPECT_TRUE(list.RowChecked(1));
  EXPECT_EQ(list.RowCount(), 2);
  EXPECT_EQ(list.RowText(1, 1), "id 2");
  EXPECT_EQ(list.RowText(2, 0), "");
  list.SelectRow(1);
  EXPECT_EQ(list.SelectedRow(), 1);
  EXPECT_EQ(list.EventItem, 1);
  // A click on the check box of row 0, as the list view reports it.
  LVITEMA state{};
  state.stateMask = LVIS_STATEIMAGEMASK;
  // State image 2 is the checked box and 1 the unchecked one. Sent directly and not through
  // SetRowChecked, the change counts as the user's and raises Check.
  state.state = INDEXTOSTATEIMAGEMASK(2);
  SendMessageA(list.Handle(), LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
  EXPECT_TRUE(list.RowChecked(0));
  ASSERT_FALSE(dialog->events.empty());
  EXPECT_EQ(dialog->events.back(), "lstRows");
  // The Select above left 1 here, so 0 shows that the Check event set it anew.
  EXPECT_EQ(list.EventItem, 0);
  list.ClearRows();
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_EQ(list.SelectedRow(), -1);
}

// The text the list view itself gives for a row's column.
std::string ListViewText(const TDialogControl& list, int row, int column) {
  char text[64] = "";
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessageA(list.Handle(), LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
  return text;
}

TEST_F(DialogForm, SetRowsReplacesEveryRowAndDrawsTheListAgain) {
  // The same steps run on a list that stores its rows natively and on one that asks for them,
  // since SetRows and AddRow must look alike from outside for both.
  for (const char* name : {"lstRows", "lstOnDemand"}) {
    TDialogControl& list = dialog->Item(name);
    list.AddRow({"old"});
    // Taken after AddRow, so the comparison further down covers SetRows alone. It matters for
    // lstRows, as lstOnDemand has no handler bound.
    const size_t events = dialog->events.size();
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 500; ++i)
      rows.push_back({"行 " + std::to_string(i), "id " + std::to_string(i)});
    list.SetRows(rows);
    EXPECT_EQ(list.RowCount(), 500) << name;
    EXPECT_EQ(list.RowText(0, 0), "行 0") << name;
    EXPECT_EQ(ListViewText(list, 499, 0), "行 499") << name;
    // Only this list has a second column for the native control to report.
    if (list.Name() == "lstOnDemand") EXPECT_EQ(ListViewText(list, 499, 1), "id 499");
    EXPECT_EQ(dialog->events.size(), events) << name;  // filling from code raises nothing
    list.SelectRow(3);
    EXPECT_EQ(list.SelectedRow(), 3) << name;
    // Drawing is on again: the list is to be drawn, and a row added later is too.
    EXPECT_TRUE(IsWindowVisible(list.Handle())) << name;
    RECT rc{};
    // A non-empty update region means that the list still has to be painted. Had drawing stayed
    // off, the change would not have made it invalid.
    EXPECT_TRUE(GetUpdateRect(list.Handle(), &rc, FALSE)) << name;
    list.SetRows({{"a"}});
    // Paints at once and so empties the update region. The assertion after it makes sure of that,
    // because otherwise the region found after AddRow could be left over from SetRows.
    UpdateWindow(list.Handle());
    ASSERT_FALSE(GetUpdateRect(list.Handle(), &rc, FALSE)) << name;
    list.AddRow({"b"});
    EXPECT_TRUE(GetUpdateRect(list.Handle(), &rc, FALSE)) << name;
    EXPECT_EQ(ListViewText(list, 1, 0), "b") << name;
    list.SetRows({});
    EXPECT_EQ(list.RowCount(), 0) << name;
    EXPECT_EQ(list.RowText(0, 0), "") << name;
  }
}

TEST_F(DialogForm, ShowsAnIcon) {
  // WM_GETICON gives back what WM_SETICON stored, so a nonzero answer means that the dialog set
  // its own icon.
  EXPECT_NE(SendMessageA(dialog->Handle(), WM_GETICON, ICON_BIG, 0), 0);
}

TEST_F(DialogForm, ARowPastTheEndHasNoTextsAlsoAfterTheListWasEmptiedAndRefilled) {
  TDialogControl& list = dialog->Item("lstRows");
  // Texts too long for the string's own buffer: an emptied row would still point at them.
  for (int i = 0; i < 4; ++i)
    list.AddRow({"a row whose text is too long to sit inside " + std::to_string(i), "id"});
  list.ClearRows();
  list.AddRow({"一", "id 1"});
  EXPECT_EQ(list.RowText(0, 1), "id 1");
  EXPECT_EQ(list.RowText(0, 2), "");  // a column past the row's last text
  // Only row 0 exists now. Rows 1 to 3 were there before ClearRows, 4 lies beyond the old end too,
  // and -1 is what SelectedRow gives when nothing is selected.
  for (int row : {1, 2, 3, 4, -1}) {
    EXPECT_EQ(list.RowText(row, 0), "") << row;
    EXPECT_EQ(list.RowText(row, 1), "") << row;
  }
}

// Back in front, the dialog gives the focus back to the control that had it,
// or, when that one can no longer take it, to the first one in the tab order.
TEST_F(DialogForm, BackInFrontGivesTheFocusBackOrToTheFirstControlThatCanTakeIt) {
  // A second top-level window of the same thread, needed only to take the activation away from the
  // dialog. It has no parent or owner, so the test destroys it itself.
  HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr,
                               nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  // Do changes chkOn while the dialog is in the background and Undo puts it back for the next
  // case. When chkOn can't take the focus, txtName is expected, since its tab number 0 makes it
  // the first stop.
  const struct {
    const char* Change;
    std::function<void(TDialogControl&)> Do, Undo;
    const char* Focused;
  } cases[] = {
      {"none", [](TDialogControl&) {}, [](TDialogControl&) {}, "chkOn"},
      {"disabled", [](TDialogControl& c) { c.SetEnabled(false); },
       [](TDialogControl& c) { c.SetEnabled(true); }, "txtName"},
      {"hidden", [](TDialogControl& c) { c.SetVisible(false); },
       [](TDialogControl& c) { c.SetVisible(true); }, "txtName"},
  };
  TDialogControl& box = dialog->Item("chkOn");
  for (const auto& c : cases) {
    SetActiveWindow(dialog->Handle());
    box.SetFocus();
    // Losing the activation makes the dialog remember the focused control. The change must come
    // after this and before the dialog is activated again, because the remembered control is
    // checked only on the way back.
    SetActiveWindow(other);
    Pump();
    c.Do(box);
    SetActiveWindow(dialog->Handle());
    Pump();
    EXPECT_TRUE(dialog->Item(c.Focused).Focused()) << c.Change;
    c.Undo(box);
  }
  DestroyWindow(other);
}

namespace {

// The pixels of a window, frame included, as 0x00BBGGRR, row by row.
std::vector<COLORREF> WindowPixels(HWND hwnd, int* width = nullptr) {
  // The window rectangle and GetWindowDC both include the frame, so the pixels cover what a
  // control draws outside its client area.
  RECT rc{};
  GetWindowRect(hwnd, &rc);
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  if (width) *width = w;
  std::vector<COLORREF> pixels;
  HDC dc = GetWindowDC(hwnd);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels.push_back(GetPixel(dc, x, y));
  ReleaseDC(hwnd, dc);
  return pixels;
}

// The colour at a point of a window (its own coordinates, frame included;
// negative ones count from the right or the bottom edge).
COLORREF PixelOf(HWND hwnd, int x, int y) {
  // In a list of 150 x 100, the point -1, -1 is read at 149, 99, its bottom right pixel.
  RECT rc{};
  GetWindowRect(hwnd, &rc);
  HDC dc = GetWindowDC(hwnd);
  const COLORREF c =
      GetPixel(dc, x < 0 ? rc.right - rc.left + x : x, y < 0 ? rc.bottom - rc.top + y : y);
  ReleaseDC(hwnd, dc);
  return c;
}

// RDW_FRAME includes the borders and RDW_UPDATENOW paints before the call returns, so pixels can
// be read right afterwards without Pump.
void RepaintWhole(HWND hwnd) {
  RedrawWindow(hwnd, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

}  // namespace

TEST_F(DialogForm, DrawsItsControlsInTheFlatLook) {
  // Keeps the focus off the controls that are measured, so that no focus mark can change their
  // pixels.
  dialog->Item("btnCancel").SetFocus();
  RepaintWhole(dialog->Handle());
  const COLORREF border = FlatBorderColor(), face = GetSysColor(COLOR_BTNFACE);
  const struct {
    const char* Name;
    int X, Y;
    COLORREF Colour;
  } cases[] = {
      {"lstRows", 0, 0, border},  // one grey line instead of the system's frame
      {"lstRows", -1, -1, border},
      {"chkOn", 12, 2 + 12, border},  // the 13 x 13 box, centred in the 17 rows
      {"chkOn", 6, 2 + 6, GetSysColor(COLOR_WINDOW)},
      {"gbWhich", -1, -1, border},  // the group's frame
      {"gbWhich", -1, 30, border},
      {"gbWhich", -1, 0, face},  // it starts half a caption's height down
      {"gbWhich", -10, 0, face},
  };
  for (const auto& c : cases) {
    HWND hwnd = dialog->Item(c.Name).Handle();
    EXPECT_EQ(PixelOf(hwnd, c.X, c.Y), c.Colour) << c.Name << " at " << c.X << "," << c.Y;
  }
}

// After a change from code, from the user or of the focus, a check box shows
// just what a fresh paint of its new state shows.
TEST_F(DialogForm, ACheckBoxShowsItsNewStateAsAFreshPaintWould) {
  // The steps build on each other and their order matters: the click checks the box that the
  // second step unchecked, so it is still checked when it loses the focus and is disabled.
  TDialogControl& box = dialog->Item("chkOn");
  const struct {
    const char* Step;
    std::function<void()> Do;
  } steps[] = {
      {"checked from code", [&] { box.SetChecked(true); }},
      {"unchecked from code", [&] { box.SetChecked(false); }},
      {"focused", [&] { box.SetFocus(); }},
      {"clicked", [&] { SendMessageA(box.Handle(), BM_CLICK, 0, 0); }},
      {"left by the focus", [&] { dialog->Item("txtName").SetFocus(); }},
      {"disabled", [&] { box.SetEnabled(false); }},
  };
  for (const auto& s : steps) {
    s.Do();
    Pump();  // what the step made invalid is painted
    // Read before the forced repaint. A step that changes the state without invalidating the box
    // would leave old pixels here, and they would differ from the fresh ones.
    const std::vector<COLORREF> shown = WindowPixels(box.Handle());
    RepaintWhole(box.Handle());
    EXPECT_EQ(WindowPixels(box.Handle()), shown) << s.Step;
  }
}

// One box answer is queued for two boxes: the first takes IDNO, and the second, with the queue
// empty, comes back as IDOK. Both boxes are recorded either way.
TEST(DialogService, ScriptedAnswersReplaceTheUser) {
  TScriptedDialogService script;
  script.BoxAnswers.push_back(IDNO);
  script.Folders.push_back(std::string("C:\\songs"));
  // A null entry plays the user cancelling: PickFolder returns false and leaves the folder from
  // the first call in place. The cancelled call still counts in CommonDialogs.
  script.Folders.push_back(std::nullopt);
  EXPECT_EQ(ShowMessageBox(nullptr, "问题", "标题", MB_YESNO), IDNO);
  EXPECT_EQ(ShowMessageBox(nullptr, "提示", "标题", MB_OK), IDOK);
  ASSERT_EQ(script.Boxes.size(), 2u);
  EXPECT_EQ(script.Boxes[0].Text, "问题");
  std::string folder = "C:\\";
  EXPECT_TRUE(DialogService().PickFolder(nullptr, "", folder));
  EXPECT_EQ(folder, "C:\\songs");
  EXPECT_FALSE(DialogService().PickFolder(nullptr, "", folder));
  EXPECT_EQ(folder, "C:\\songs");
  EXPECT_EQ(script.CommonDialogs, 2);
}

namespace {

// Stays -1 if the timer never runs, which can't be mistaken for a real depth.
int depthInColourDialog = -1;

// Called for each top-level window of the thread until it returns FALSE. #32770 is the window
// class of system dialogs. Cancel is posted and not sent, so the dialog closes only after the
// enumeration is over.
BOOL CALLBACK CancelColourDialog(HWND hwnd, LPARAM found) {
  char name[16] = "";
  GetClassNameA(hwnd, name, sizeof name);
  if (std::string(name) != "#32770") return TRUE;
  PostMessageA(hwnd, WM_COMMAND, IDCANCEL, 0);
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;
}

// From inside the colour dialog's loop: how deep our loops are, then Cancel.
void CALLBACK WithinColourDialog(HWND, UINT, UINT_PTR id, DWORD) {
  depthInColourDialog = ModalLoopDepth();
  bool found = false;
  EnumThreadWindows(GetCurrentThreadId(), CancelColourDialog, reinterpret_cast<LPARAM>(&found));
  // The timer may fire before the dialog has its window. It is then left running and tries again
  // at the next tick; once Cancel is posted it must stop.
  if (found) KillTimer(nullptr, id);
}

}  // namespace

// A host that quits from inside a common dialog must find it counted as one of
// our modal loops, as it does a message box.
TEST(DialogService, CountsTheSystemsCommonDialogsAsOurModalLoops) {
  // A timer without a window is served by whatever loop dispatches the thread's messages.
  // PickColor doesn't return until the dialog closes, so this callback is the only way to act
  // while it is open.
  UINT_PTR timer = SetTimer(nullptr, 0, 50, WithinColourDialog);
  ASSERT_NE(timer, 0u);
  COLORREF color = RGB(1, 2, 3);
  EXPECT_FALSE(DialogService().PickColor(nullptr, color));
  EXPECT_EQ(depthInColourDialog, 1);
  // The count must fall back to 0 after a cancelled dialog too, or the host would go on seeing a
  // modal loop that has ended.
  EXPECT_EQ(ModalLoopDepth(), 0);
  EXPECT_EQ(color, RGB(1, 2, 3));
}

namespace {

HWND otherField = nullptr;

// Holds the kinds that the fixture's table leaves out, except the banner. The edit inside pnlPage
// has tab 0 of its own, which does not clash with the combo box, as tab numbers count per parent.
const TDlgItem kAllKinds[] = {
    {"cmbLanguage", TDlgKind::ComboBox, 16, 8, 160, 20, "", 0},
    {"vstPages", TDlgKind::TreeView, 16, 40, 160, 120, "", 1},
    {"lstSkins", TDlgKind::ListBox, 190, 8, 150, 80, "", 2},
    {"memInfo", TDlgKind::Memo, 190, 96, 150, 64, "第一行\r\n第二行", 3, dfReadOnly},
    {"lblHome", TDlgKind::LinkLabel, 16, 170, 150, 13, "http://oruma.example/"},
    {"btnColor", TDlgKind::Button, 190, 168, 40, 20, "", 4},
    {"pnlPage", TDlgKind::Panel, 350, 8, 120, 80, "", 5},
    {"txtInPanel", TDlgKind::Edit, 4, 4, 100, 18, "", 0, 0, "pnlPage"},
};

class TAllKindsDialog : public TDialogForm {
 public:
  TAllKindsDialog() {
    TDialogArgs args;
    args.Caption = "各种控件";
    args.ClientWidth = 480;
    args.ClientHeight = 200;
    args.HandleField = &otherField;
    // The result is not needed here: after a refusal Handle() is null, and the test asserts on
    // that.
    CreateDialogForm(args, kAllKinds);
  }
};

}  // namespace

TEST(DialogFormKinds, CombosTreesListBoxesAndPanelsHoldWhatTheyAreGiven) {
  auto* dialog = new TAllKindsDialog();
  ASSERT_NE(dialog->Handle(), nullptr);
  dialog->Show();
  TDialogControl& combo = dialog->Item("cmbLanguage");
  combo.AddItem("Chinese(简体)");
  combo.SetItemIndex(0);
  EXPECT_EQ(combo.ItemCount(), 1);
  EXPECT_EQ(combo.ItemIndex(), 0);
  EXPECT_EQ(combo.ItemText(0), "Chinese(简体)");
  RECT closed{};
  GetWindowRect(combo.Handle(), &closed);
  // For a drop-down combo box Windows takes the height given at creation to include the opened
  // list, so the closed height of 20 from the table has to be checked on the window itself.
  EXPECT_EQ(closed.bottom - closed.top, 20);

  TDialogControl& tree = dialog->Item("vstPages");
  int selections = 0;
  tree.OnSelect = [&](TDialogControl&) { ++selections; };
  HTREEITEM show = tree.AddNode(nullptr, "歌词显示", 4);
  HTREEITEM font = tree.AddNode(show, "字体及配色", 5);
  tree.ExpandAll();
  tree.SelectNode(font);
  EXPECT_EQ(tree.SelectedNode(), font);
  EXPECT_EQ(tree.NodeData(font), 5);
  EXPECT_EQ(tree.NodeText(show), "歌词显示");
  // A lower bound, because the tree may report more than the one selection made here.
  EXPECT_GE(selections, 1);

  TDialogControl& skins = dialog->Item("lstSkins");
  skins.AddItem("默认外观");
  skins.AddItem("Winamp5 Default");
  skins.SetItemIndex(1);
  EXPECT_EQ(skins.ItemIndex(), 1);
  EXPECT_EQ(skins.ItemText(1), "Winamp5 Default");

  EXPECT_EQ(dialog->Item("memInfo").Text(), "第一行\r\n第二行");
  dialog->Item("btnColor").SetColor(RGB(255, 0, 0));
  EXPECT_EQ(GetParent(dialog->Item("txtInPanel").Handle()), dialog->Item("pnlPage").Handle());
  dialog->Item("pnlPage").SetVisible(false);
  // IsWindowVisible looks at the parents too, so hiding the panel is enough to hide the edit,
  // whose own visible style is not touched.
  EXPECT_FALSE(IsWindowVisible(dialog->Item("txtInPanel").Handle()));
  // Paints what is still invalid, so that the picture shows the finished dialog.
  UpdateWindow(dialog->Handle());
  SaveScreenshot("DialogFormKinds.bmp");  // kept beside the test program for a look
  DestroyWindow(dialog->Handle());  // frees the object
  EXPECT_EQ(otherField, nullptr);
}
