// The main window's controls as designed: menus, toolbar, band frame, settings panel, grid,
// editors, status line and the hidden controls. Texts are set apart, in Form1texts.cpp.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "link/imagelayout.h"
#include "windows/Form1.h"
#include "windows/optionwindows.h"
#include "windows/windowfit.h"

namespace q7 {
namespace {

// Widths of the nine grid columns, in column order. The grid is built with nine columns and
// Form1_Grid1_Setup reads one entry for each, so a new column needs a new entry here.
constexpr std::array<int, 9> kColumnTwips = {700, 1530, 1200, 1530, 1200, 900, 950, 1200, 1200};
constexpr int kRowTwips = 300;
constexpr int kHeaderHeight = 24;
const QColor kEvenRowColour(192, 192, 255);  // 0xFFC0C0 with red in the low byte
const QColor kText1Colour(255, 255, 192);    // 0xC0FFFF
constexpr int kText1MaxLength = 9;

// Both ends are included: numbered(0, 9, unit) gives ten items, and a from above to gives an empty
// list. The unit is decoded as UTF-8 because callers pass Chinese text.
QStringList numbered(int from, int to, const char* unit) {
  QStringList out;
  for (int k = from; k <= to; ++k) out << QString::number(k) + QString::fromUtf8(unit);
  return out;
}

// The label starts without text. The parent owns it, so nothing here deletes it.
QLabel* label(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  return l;
}

// The items go in before the callers connect Click, so whatever the filling emits reaches no
// handler.
ListBox* list(QWidget* parent, const char* name, const QStringList& items) {
  auto* c = new ListBox(parent);
  c->setObjectName(name);
  c->setListItems(items);
  return c;
}

QAction* item(QMenu* menu, const char* name) {
  QAction* a = menu->addAction(QString());
  a->setObjectName(name);
  return a;
}

}  // namespace

void Form1::buildMenus() {
  QMenuBar* bar = menuBar();
  // The parent given here only settles ownership. A menu appears once addMenu has attached it,
  // which happens further down.
  auto menu = [&](QWidget* parent, const char* name) {
    auto* m = new QMenu(parent);
    m->setObjectName(name);
    return m;
  };
  mnuFile = menu(bar, "mnuFile");
  mnuNew = item(mnuFile, "mnuNew");
  mnuOpen = item(mnuFile, "mnuOpen");
  mnuAssave = item(mnuFile, "mnuAssave");
  mnuFile->addSeparator();
  mnuQuit = item(mnuFile, "mnuQuit");
  mnupro = menu(bar, "mnupro");
  mnureadFre = item(mnupro, "mnureadFre");
  mnureadFre->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  mnuwriteFre = item(mnupro, "mnuwriteFre");
  mnuwriteFre->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
  mnupro->addSeparator();
  mnudtmf = item(mnupro, "mnudtmf");
  Key_enactment = item(mnupro, "Key_enactment");
  mnusetin = item(mnupro, "mnusetin");
  mnudebug = item(mnupro, "mnudebug");
  mnutestfre = item(mnupro, "mnutestfre");
  mnuset = menu(bar, "mnuset");
  mnulock = item(mnuset, "mnulock");
  mnulock->setCheckable(true);
  mnulock->setChecked(true);  // as designed; the settings file decides at start-up
  mnuPass = item(mnuset, "mnuPass");
  mnucom = item(mnuset, "mnucom");
  mnuLanguage = menu(mnuset, "mnuLanguage");
  mnuset->addMenu(mnuLanguage);
  mnuChinese = item(mnuLanguage, "mnuChinese");
  mnuEnglish = item(mnuLanguage, "mnuEnglish");
  mnuhelp = menu(bar, "mnuhelp");
  mnumainhelp = item(mnuhelp, "mnumainhelp");
  mnumainhelp->setVisible(false);
  mnuabout = item(mnuhelp, "mnuabout");
  // mnuLanguage is not in this list because it already hangs under mnuset as a submenu.
  for (QMenu* m : {mnuFile, mnupro, mnuset, mnuhelp}) bar->addMenu(m);

  connect(mnuNew, &QAction::triggered, this, [this] { Form1_mnuNew_Click(); });
  connect(mnuOpen, &QAction::triggered, this, [this] { Form1_mnuOpen_Click(); });
  connect(mnuAssave, &QAction::triggered, this, [this] { Form1_mnuAssave_Click(); });
  connect(mnuQuit, &QAction::triggered, this, [this] { Form1_mnuQuit_Click(); });
  connect(mnureadFre, &QAction::triggered, this, [this] { Form1_mnureadFre_Click(); });
  connect(mnuwriteFre, &QAction::triggered, this, [this] { Form1_mnuwriteFre_Click(); });
  // The tick is the lock's state: the handler inverts it itself.
  connect(mnulock, &QAction::triggered, this, [this] {
    // Qt has already flipped the tick of a checkable action when triggered arrives, so this puts
    // it back. With the tick set, a click clears it, this line sets it again, and the handler
    // starts from the state before the click. Without it the two inversions would cancel out.
    // setChecked does not emit triggered, so the handler is not entered twice.
    mnulock->setChecked(!mnulock->isChecked());
    Form1_mnulock_Click();
  });
  connect(mnucom, &QAction::triggered, this, [this] { Form1_mnucom_Click(); });
  // m_options is read at the click, not while wiring, so it need not be set yet when the menus are
  // built.
  connect(mnudtmf, &QAction::triggered, this, [this] { m_options->show(m_options->form5()); });
  connect(Key_enactment, &QAction::triggered, this, [this] { m_options->show(m_options->form6()); });
  connect(mnusetin, &QAction::triggered, this, [this] { m_options->show(m_options->form7()); });
  connect(mnudebug, &QAction::triggered, this, [this] { m_options->show(m_options->form2()); });
  connect(mnutestfre, &QAction::triggered, this, [this] { m_options->show(m_options->form4()); });
  connect(mnuPass, &QAction::triggered, this, [this] { m_options->show(m_options->formUsePass()); });
  connect(mnuabout, &QAction::triggered, this, [this] { m_options->show(m_options->about()); });
  connect(mnuChinese, &QAction::triggered, this, [this] { Form1_mnuChinese_Click(); });
  connect(mnuEnglish, &QAction::triggered, this, [this] { Form1_mnuEnglish_Click(); });
}

void Form1::buildToolbar() {
  Toolbar1 = addToolBar(QString());
  Toolbar1->setObjectName("Toolbar1");
  Toolbar1->setMovable(false);
  Toolbar1->setFloatable(false);
  // The main window's context menu offers this action for hiding the toolbar. With it invisible,
  // the user cannot put the toolbar away there.
  Toolbar1->toggleViewAction()->setVisible(false);
  QStyle* s = style();
  // Seven icons for eight toolbar positions, in button order, because the separator takes none.
  ImageList1 = {s->standardIcon(QStyle::SP_FileIcon), s->standardIcon(QStyle::SP_DialogOpenButton),
                s->standardIcon(QStyle::SP_DialogSaveButton), s->standardIcon(QStyle::SP_ArrowDown),
                s->standardIcon(QStyle::SP_ArrowUp), s->standardIcon(QStyle::SP_DialogResetButton),
                s->standardIcon(QStyle::SP_DialogYesButton)};
  // The subscript is the 1-based button index, so entry 0 is a filler and the separator's entry is
  // empty. Form1_Toolbar1_ButtonClick compares these exact strings, so a key changed here must
  // change there too.
  const std::array<const char*, kToolbarButtons + 1> keys = {"", "new", "open", "save", "", "read",
                                                             "write", "TAnMa", "Login"};
  // Moves on only when a real button is made. Buttons 1 to 3 take icons 0 to 2, the separator at 4
  // takes none, and button 5 (read) takes icon 3, the down arrow.
  int image = 0;
  for (int i = 1; i <= kToolbarButtons; ++i) {
    QAction* b = i == kBtnSeparator ? Toolbar1->addSeparator()
                                    : Toolbar1->addAction(ImageList1[image++], QString());
    b->setObjectName(QString("Toolbar1_%1").arg(i));
    b->setData(QString(keys[static_cast<std::size_t>(i)]));
    Buttons[static_cast<std::size_t>(i)] = b;
  }
  Buttons[kBtnTAnMa]->setVisible(false);
  Buttons[kBtnLogin]->setVisible(false);
  // One connection serves the whole toolbar. The handler tells the buttons apart by the key stored
  // in their data.
  connect(Toolbar1, &QToolBar::actionTriggered, this,
          [this](QAction* b) { Form1_Toolbar1_ButtonClick(b); });
}

QWidget* Form1::buildFrame1() {
  Frame1 = new QGroupBox(this);
  Frame1->setObjectName("Frame1");
  auto* row = new QHBoxLayout(Frame1);
  Label3 = label(Frame1, "Label3");
  QStringList bands;
  // The length is passed along with the pointer, so the conversion does not rely on a terminating
  // zero. The list keeps the order of kBandCodes, so a list index is also an index into that
  // table.
  for (const BandEntry& b : kBandCodes) bands << QString::fromUtf8(b.item.data(), static_cast<int>(b.item.size()));
  Combo1 = list(Frame1, "Combo1", bands);
  row->addWidget(Label3);
  row->addWidget(Combo1);
  // Model list, password box and picture: part of the frame, never shown.
  Label10 = label(Frame1, "Label10");
  Combo10 = list(Frame1, "Combo10", {"KP-42"});
  Label9 = label(Frame1, "Label9");
  Text2 = new TextBox(Frame1);
  Text2->setObjectName("Text2");
  Text2->setEchoMode(QLineEdit::Password);
  Picture1 = label(Frame1, "Picture1");
  // A child hidden explicitly stays hidden when its parent is shown. These controls are also left
  // out of the row layout, so they take no space.
  for (QWidget* w : std::initializer_list<QWidget*>{Label10, Combo10, Label9, Text2, Picture1}) w->hide();
  // The band list has handlers of its own, which is why wireSettingsPanel leaves it out.
  connect(Combo1, &ListBox::DropDown, this, [this] { Form1_Combo1_DropDown(); });
  connect(Combo1, &ListBox::Click, this, [this](int) { Form1_Combo1_Click(); });
  return Frame1;
}

// buildFrame1 must have run before this, because wireSettingsPanel, called at the end, also
// connects Text2, which is made there.
QWidget* Form1::buildFrame2() {
  Frame2 = new QGroupBox(this);
  Frame2->setObjectName("Frame2");
  auto* grid = new QGridLayout(Frame2);
  Label5 = label(Frame2, "Label5");
  Combo3 = list(Frame2, "Combo3", {});
  Label1 = label(Frame2, "Label1");
  // With the off entry in front, the list index equals the number of seconds: index 0 is off and
  // index 3 is 3 seconds. Combo9 and Combo13 keep the same match between index and number. The
  // model stores the index, so an item inserted in the middle would change the meaning of stored
  // values.
  Combo4 = list(Frame2, "Combo4", QStringList{"关闭"} + numbered(1, 10, " 秒"));
  Label6 = label(Frame2, "Label6");
  Combo9 = list(Frame2, "Combo9", numbered(0, 9, " 级"));
  Label4 = label(Frame2, "Label4");
  Combo2 = list(Frame2, "Combo2", {"关", "中文", "英文"});
  Label7 = label(Frame2, "Label7");
  Combo6 = list(Frame2, "Combo6", {"禁止", "使能"});
  Label8 = label(Frame2, "Label8");
  Combo7 = list(Frame2, "Combo7", {"禁止", "使能"});
  Label11 = label(Frame2, "Label11");
  Combo11 = list(Frame2, "Combo11", {"禁止", "使能"});
  Label13 = label(Frame2, "Label13");
  Combo13 = list(Frame2, "Combo13", QStringList{"关闭"} + numbered(1, 10, ""));
  Label12 = label(Frame2, "Label12");
  // Here the index is only a position, not the time itself: index 2 stands for 1S and index 5 for
  // 3S.
  Combo12 = list(Frame2, "Combo12", {"0.3S", "0.5S", "1S", "1.5S", "2S", "3S"});
  // The outer index is the column on the screen and the inner one the row, the reverse of
  // addWidget's order. Each pair takes two grid columns: Combo13 is columns[2][1], so its label
  // goes to row 1, column 4 and the list to row 1, column 5.
  const std::array<std::array<std::pair<QLabel*, ListBox*>, 3>, 3> columns = {{
      {{{Label5, Combo3}, {Label1, Combo4}, {Label6, Combo9}}},
      {{{Label4, Combo2}, {Label7, Combo6}, {Label8, Combo7}}},
      {{{Label11, Combo11}, {Label13, Combo13}, {Label12, Combo12}}}}};
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) {
      auto [l, box] = columns[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
      grid->addWidget(l, r, 2 * c);
      grid->addWidget(box, r, 2 * c + 1);
      // Reserves width for six characters, so that a list with short items, or with none yet like
      // Combo3, is not squeezed.
      box->setMinimumContentsLength(6);
    }
  }
  Check3 = new QCheckBox(Frame2);
  Check3->setObjectName("Check3");
  Check4 = new QCheckBox(Frame2);
  Check4->setObjectName("Check4");
  // The pairs above fill rows 0 to 2 and six columns. The two check boxes share row 3, three
  // columns each.
  grid->addWidget(Check3, 3, 0, 1, 3);
  grid->addWidget(Check4, 3, 3, 1, 3);
  wireSettingsPanel();
  return Frame2;
}

// Each panel control writes its value into the model as soon as it changes.
void Form1::wireSettingsPanel() {
  // Pairs each list with the model field that takes its index. A null field means that the list is
  // not stored, and the loop skips it.
  const std::array<std::pair<ListBox*, int Form1Values::*>, 10> lists = {{
      {Combo2, &Form1Values::Combo2}, {Combo3, &Form1Values::Combo3}, {Combo4, &Form1Values::Combo4},
      {Combo9, &Form1Values::Combo9}, {Combo6, &Form1Values::Combo6}, {Combo7, &Form1Values::Combo7},
      {Combo11, &Form1Values::Combo11}, {Combo13, &Form1Values::Combo13},
      {Combo12, &Form1Values::Combo12}, {Combo10, nullptr}}};
  for (auto [box, field] : lists) {
    if (field == nullptr) continue;
    // The pointer to member is copied into the handler, since the loop's own variable is gone by
    // the time a click comes. Selections made by showDecodedImage may come through here too, and
    // then write back the number just read from the model.
    connect(box, &ListBox::Click, this, [this, member = field](int index) { m_state.model.Form1.*member = index; });
  }
  // toggled also fires when code changes the tick, where clicked would not. The stored 1 matches
  // the test for 1 in showDecodedImage.
  connect(Check3, &QCheckBox::toggled, this, [this](bool on) { m_state.model.Form1.Check3 = on ? 1 : 0; });
  connect(Check4, &QCheckBox::toggled, this, [this](bool on) { m_state.model.Form1.Check4 = on ? 1 : 0; });
  // textChanged covers typing as well as setText. The text is stored as UTF-8, the form
  // showDecodedImage reads back.
  connect(Text2, &QLineEdit::textChanged, this,
          [this](const QString& t) { m_state.model.Form1.Text2 = t.toStdString(); });
}

void Form1::buildGrid() {
  Grid1 = new GridControl(kChannelCount, 9, this);
  Grid1->setObjectName("Grid1");
  Grid1->verticalHeader()->hide();
  // Without scroll bars the grid has to show all its rows and columns at once, so
  // Form1_Grid1_Setup fixes its size to their sum.
  Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int r = 0; r < kChannelCount; ++r) {
    for (int c = 0; c < 9; ++c) {
      // A table cell has no item until one is set, and item() then returns null. Form1_Grid1_Setup
      // and showDecodedImage use the items unchecked, so every cell gets one here.
      auto* cell = new QTableWidgetItem();
      // The editable flag is left out, so the table never opens its own editor. Cells are edited
      // through the boxes made in buildEditors.
      cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      Grid1->setItem(r, c, cell);
    }
    // Column 0 gets the button colour and so looks like a row header in place of the hidden one.
    Grid1->item(r, 0)->setBackground(palette().button());
  }
  connect(Grid1, &GridControl::MouseDown, this, [this](Qt::MouseButton b) { Form1_Grid1_MouseDown(b); });
  // Enter is passed on as 13, the carriage return code that the key handler takes.
  connect(Grid1, &GridControl::EnterKey, this, [this] { Form1_Grid1_KeyPress(13); });
}

// Column widths, centring and the colour of the even rows.
void Form1::Form1_Grid1_Setup() {
  int width = 2 * Grid1->frameWidth();
  for (int c = 0; c < 9; ++c) {
    int px = kColumnTwips[static_cast<std::size_t>(c)] / kTwipsPerPixel;
    Grid1->setColumnWidth(c, px);
    // Adds up the rounded pixel widths rather than the twips, so the total matches the columns as
    // they were really set.
    width += px;
  }
  for (int r = 0; r < kChannelCount; ++r) {
    for (int c = 0; c < 9; ++c) {
      QTableWidgetItem* cell = Grid1->item(r, c);
      cell->setTextAlignment(Qt::AlignCenter);
      // r counts from 0 while channels count from 1, so r = 1 is channel 2, the first coloured
      // row. Column 0 is skipped to keep its header colour.
      if (c > 0 && r % 2 == 1) cell->setBackground(kEvenRowColour);
    }
  }
  Grid1->horizontalHeader()->setFixedHeight(kHeaderHeight);
  Grid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Grid1->setFixedWidth(width);
  // The row height is multiplied by the number of rows before the division, so rounding happens
  // once for the whole grid and not once per row.
  Grid1->setFixedHeight(2 * Grid1->frameWidth() + kHeaderHeight + kChannelCount * kRowTwips / kTwipsPerPixel);
}

void Form1::buildEditors() {
  // The editors are children of the viewport, so their positions use the same coordinates as the
  // cells they cover. The grid must therefore exist first.
  QWidget* over = Grid1->viewport();
  Text1 = new TextBox(over);
  Text1->setObjectName("Text1");
  Text1->setMaxLength(kText1MaxLength);
  Text1->setAlignment(Qt::AlignCenter);
  Text1->setFrame(false);
  QPalette p = Text1->palette();
  p.setColor(QPalette::Base, kText1Colour);
  Text1->setPalette(p);
  Text1->setKeyFilter([this](int k) { return Form1_Text1_KeyPress(k); });
  connect(Text1, &TextBox::LostFocus, this, [this] { Form1_Text1_LostFocus(); });

  Combo8 = new ListBox(over, true);
  Combo8->setObjectName("Combo8");
  QStringList squelch;
  for (int i = 0; i < kSquelchItemCount; ++i) squelch << QString::fromStdString(squelchItemText(i, 0));
  Combo8->setListItems(squelch);
  Combo8->setKeyFilter([this](int k) { return Form1_Combo8_KeyPress(k); });
  connect(Combo8, &ListBox::Click, this, [this](int i) { Form1_Combo8_Click(i); });
  connect(Combo8, &ListBox::LostFocus, this, [this] { Form1_Combo8_LostFocus(); });

  // The index is both the subscript in Combo5 and the number its handlers receive. Entries 0 to 4
  // stay null, so loops over the array have to start at 5.
  for (int index = 5; index <= 10; ++index) {
    QStringList items;
    if (index <= 8) {
      for (int i = 0; i < 2; ++i) items << QString::fromStdString(channelListText(index, i, 0));
    } else if (index == 9) {
      // These items start at 1, so the group number is the list index plus one: index 0 is group 1
      // and index 7 is group 8.
      items = numbered(1, 8, "组");
    } else {
      items = QStringList{"有", "无"};
    }
    ListBox* box = list(over, "", items);
    box->setObjectName(QString("Combo5_%1").arg(index));
    Combo5[static_cast<std::size_t>(index)] = box;
    // index is captured by value, because the loop variable changes with each pass and no longer
    // exists when the signal arrives.
    connect(box, &ListBox::Click, this, [this, index](int i) { Form1_Combo5_Click(index, i); });
    connect(box, &ListBox::LostFocus, this, [this, index] { Form1_Combo5_LostFocus(index); });
  }
  // The editors stay out of sight until a cell is edited; left alone, they would appear over the
  // grid together with the window. The casts give the braced list a single element type.
  for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Combo8)}) w->hide();
  for (int index = 5; index <= 10; ++index) Combo5[static_cast<std::size_t>(index)]->hide();
}

}  // namespace q7
