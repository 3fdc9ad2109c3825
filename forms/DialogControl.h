#pragma once
// One control of a dialog form: a real Win32 control (edit, button, list view
// ...) made from one row of the dialog's layout table, subclassed so that the
// form sees every key first, drawn in the flat look, and raising the events
// the dialogs bind their handlers to. See forms/DialogForm.h for the table.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/Control.h"

class TDialogForm;
class TBannerPane;

enum class TDlgKind {
  Label,          // STATIC
  LinkLabel,      // STATIC that answers clicks, blue, hand cursor
  Edit,           // single-line EDIT
  Memo,           // multi-line EDIT with a vertical scroll bar
  Button,         // push button, drawn flat; with SetColor a colour swatch
  CheckBox,       // BUTTON, check box drawn flat
  RadioButton,    // BUTTON, radio button drawn flat; one checked per parent
  GroupBox,       // a frame with a caption that holds the rows naming it as parent
  Panel,          // a plain area that holds the rows naming it as parent
  ListView,       // SysListView32, report style, whole rows, one selection
  CheckListView,  // the same with a check box in front of every row
  TreeView,       // SysTreeView32
  ComboBox,       // COMBOBOX, drop-down list
  ListBox,        // LISTBOX
  Banner,         // the banner pane (forms/BannerPane.h)
};

// Flags of a layout row.
enum : unsigned {
  dfReadOnly = 1u << 0,
  dfHidden = 1u << 1,
  dfDisabled = 1u << 2,
  dfPassword = 1u << 3,
  dfNumber = 1u << 4,     // an edit that takes digits only
  dfCenter = 1u << 5,     // text centred (labels, edits)
  dfRight = 1u << 6,      // text right-aligned (labels, edits)
  dfNoHeader = 1u << 7,   // list views without column headers
  dfDefault = 1u << 8,    // the button Enter presses
  dfFormFont = 1u << 9,   // the form's own font (kFormFontName) instead of the dialog's
  dfRowsOnDemand = 1u << 10,  // a list view that asks for the texts of the rows it draws
};

// The form's own font, for the rows and dialogs whose layout gives it rather
// than the dialogs' 12-pixel "宋体": 8 points at 96 DPI.
constexpr const char* kFormFontName = "MS Sans Serif";
constexpr int kFormFontHeight = -11;

// One row of a dialog's layout table. Positions are pixels inside the parent
// (the form's client area, or the group box or panel the row names).
struct TDlgItem {
  const char* Name;
  TDlgKind Kind;
  int Left, Top, Width, Height;
  const char* Text = "";
  int Tab = -1;  // tab order among the parent's rows; -1: not a tab stop
  unsigned Flags = 0;
  const char* Parent = nullptr;  // a GroupBox or Panel row; null: the form
};

// Events a control raises; the sender is the control itself.
enum class TDlgEvent {
  Click,     // buttons, check boxes, radio buttons (only on a real change), links, list clicks
  Change,    // an edit's text (also when set from code), a combo box's choice
  Exit,      // the focus left the control for another one of the form
  Select,    // the selection of a list view, tree view or list box changed (EventItem)
  Check,     // the user changed a check-list row's check box (EventItem)
  DblClick,  // lists and trees
};

class TDialogControl {
 public:
  TDialogControl(TDialogForm& form, std::string name, TDlgKind kind)
      : form_(form), name_(std::move(name)), kind_(kind) {}
  ~TDialogControl();
  TDialogControl(const TDialogControl&) = delete;
  TDialogControl& operator=(const TDialogControl&) = delete;

  // The control of one of our dialogs, or null for any other window.
  static TDialogControl* FromHandle(HWND hwnd);

  const std::string& Name() const { return name_; }
  TDlgKind Kind() const { return kind_; }
  HWND Handle() const { return handle_; }
  TDialogForm& Form() const { return form_; }

  std::string Text() const;
  // Edits raise Change, as the user's typing does.
  void SetText(const std::string& text);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  bool Visible() const;
  void SetVisible(bool visible);
  void SetFocus();
  bool Focused() const;
  // Text colour of labels; face colour of buttons (a colour swatch).
  void SetColor(COLORREF color);
  COLORREF Color() const { return color_; }

  // Check boxes and radio buttons. A change raises Click; checking a radio
  // button unchecks the other radio buttons of the same parent.
  bool Checked() const;
  void SetChecked(bool checked);

  // List views. Rows keep every text given, also those beyond the columns shown.
  void AddColumn(const std::string& caption, int width, int align = LVCFMT_LEFT);
  int AddRow(const std::vector<std::string>& texts);
  // Replaces every row in one pass, with drawing off until the last row is in:
  // the list is drawn once, however many rows there are. A list of the flag
  // dfRowsOnDemand keeps its rows here only and takes any number at once.
  void SetRows(std::vector<std::vector<std::string>> rows);
  void ClearRows();
  int RowCount() const;
  std::string RowText(int row, size_t column) const;
  int SelectedRow() const;  // -1 when none
  void SelectRow(int row);  // -1 clears the selection; raises Select
  bool RowChecked(int row) const;
  void SetRowChecked(int row, bool checked);  // raises no Check event

  // Tree views.
  HTREEITEM AddNode(HTREEITEM parent, const std::string& text, LPARAM data = 0);
  void SelectNode(HTREEITEM node);  // raises Select
  HTREEITEM SelectedNode() const;
  LPARAM NodeData(HTREEITEM node) const;
  std::string NodeText(HTREEITEM node) const;
  void ExpandAll();

  // Combo boxes and list boxes. SetItemIndex raises no event.
  int AddItem(const std::string& text);
  int ItemCount() const;
  std::string ItemText(int index) const;
  int ItemIndex() const;
  void SetItemIndex(int index);

  // The banner pane of a Banner row; null for other kinds.
  TBannerPane* Banner() const;

  // The row of the last Select or Check event.
  int EventItem = -1;

  std::function<void(TDialogControl&)> OnClick, OnChange, OnExit, OnSelect, OnCheck, OnDblClick;
  // After the form's key preview; set key to 0 to swallow it.
  std::function<void(TDialogControl&, char& key)> OnKeyPress;
  std::function<void(TDialogControl&)>& Handler(TDlgEvent event);

  // Used by the form: makes the window, and routes the messages its parent got.
  bool Create(const TDlgItem& item, HWND parent, HFONT font);
  void Command(WORD code);
  bool Notify(NMHDR& header, LRESULT& result);
  void DrawItem(const DRAWITEMSTRUCT& item);
  HBRUSH ControlColor(HDC dc);

 private:
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT Proc(UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT CallOld(UINT msg, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcA(oldProc_, handle_, msg, wParam, lParam);
  }
  void Fire(std::function<void(TDialogControl&)>& handler);
  void PaintCheck(HDC dc);
  void PaintFlatFrame();
  bool IsButtonKind() const;

  TDialogForm& form_;
  std::string name_;
  TDlgKind kind_;
  HWND handle_ = nullptr;
  WNDPROC oldProc_ = nullptr;
  std::unique_ptr<TControl> pane_;  // our own window of Banner, GroupBox and Panel rows
  COLORREF color_ = 0;
  bool hasColor_ = false;
  int quiet_ = 0;  // > 0 while code changes something whose native event must not count
  bool onDemand_ = false;  // LVS_OWNERDATA: the texts come from rows_ when drawn
  std::vector<std::vector<std::string>> rows_;
};
