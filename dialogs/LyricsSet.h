#pragma once
// The settings dialog: the page tree on the left, one page of controls on the
// right. Every change goes into the state object at once (the search folders
// into the main settings file too); the lyrics window tells an open dialog
// about display settings changed from its menu with WM_LRC_SETTING.
#include <windows.h>

#include <string>
#include <vector>

#include "dialogs/SearchFolderEditor.h"
#include "dialogs/SettingPages.h"
#include "forms/DialogForm.h"

class TLyricsInfo;

// One installed skin of the skins page.
struct TSkinInfo {
  std::string IniFile;  // the skin's "Skin.ini"
  std::string Designer;
  std::string Explain;
};

class TfrmSetting : public TDialogForm {
 public:
  // Creates the window and fills every page (FormCreate); Handle() is null
  // when Windows refused the window.
  TfrmSetting();

  // The page now shown, -1 before one has been chosen.
  int VisiblePage() const;
  // The tree's nodes, in tree order, with their records.
  const std::vector<TOptionSet>& OptionSets() const { return FOptionSets; }
  HTREEITEM Node(size_t index) const { return FNodes[index]; }
  // Skins-page rows after the first ("默认外观", which has none).
  const std::vector<TSkinInfo>& SkinInfos() const { return FSkinInfos; }

 protected:
  void Dispatch(TMessage& m) override;

 private:
  void FormCreate();
  void BuildTree();
  void FillPages();
  void FillSkinList();
  void FillLinkList();
  // Adds the associations' rows still to come for a slice of time and posts
  // the rest to itself, so that thousands of rows never hold the player long.
  void AddLinkRows();
  void FillSearchList();
  // The search folders' rows, as the editor holds them now.
  void ShowSearchFolders();
  void SetSwatch(const char* name, COLORREF color);
  // Shows the check box's setting the way its binding says.
  void ShowFlag(const char* checkBox);
  void EnableProxy(bool enabled);
  void SyncSettingFromState(TMessage& message);
  void ShowSelectedPage();
  void ReadIntegerEdit(TDialogControl& edit, int32_t& field);
  void BindHandlers();

  std::vector<std::vector<std::string>> FLinkRows;  // each row's texts
  size_t FLinkRowsShown = 0;

  // Handlers (the control is the sender).
  void vstOptionSetChange(TDialogControl&);
  void btnExitSetClick(TDialogControl&);
  void lblLinkClick(TDialogControl&);
  void chkPlainClick(TDialogControl&);
  void rbnPlainClick(TDialogControl&);
  void rbnProxyClick(TDialogControl&);
  void rbnTrayClick(TDialogControl&);
  void rbnStyleClick(TDialogControl&);
  void rbnTransparencyClick(TDialogControl&);
  void txtProxyChange(TDialogControl&);
  void txtProxyPortExit(TDialogControl&);
  void txtTransparencyChange(TDialogControl&);
  void txtNumberKeyPress(TDialogControl&, char& key);
  void chkShowTopClick(TDialogControl&);
  void chkMagneticClick(TDialogControl&);
  void chkKaraokaClick(TDialogControl&);
  void btnDefaultFontAndColorClick(TDialogControl&);
  void chkUseCurrentFontAndColorClick(TDialogControl&);
  void btnSelectFontClick(TDialogControl&);
  void txtLineSpaceExit(TDialogControl&);
  void btnColorClick(TDialogControl&);
  void btnLyricsSavePathClick(TDialogControl&);
  void txtDownloadFailTimesExit(TDialogControl&);
  void clbSearchPathCheck(TDialogControl&);
  void btnAddSearchPathClick(TDialogControl&);
  void btnDelSearchPathClick(TDialogControl&);

  TLyricsInfo& FInfo;
  std::vector<TOptionSet> FOptionSets;
  std::vector<HTREEITEM> FNodes;
  std::vector<TSkinInfo> FSkinInfos;
  TSearchFolderEditor FSearchFolders;
};

