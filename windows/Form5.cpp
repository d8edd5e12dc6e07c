// Optional-functions window: controls, load step, priority rules, scroll bars, OK, Cancel.
#include "windows/Form5.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "link/fieldtext.h"
#include "link/msgbox.h"

namespace q7 {
namespace {

// Index of the "Fixed" item in Combo11, whose labels applyForm5Texts sets in the order No, Fixed,
// Selected; moving that item means changing this number too.
constexpr int kPriorityFixed = 1;
constexpr int kDelayMax = 300;
// One item without a time plus 91 times: item 1 is 0.50 S and item 91 is 0.5 + 0.05 * 90 = 5.00 S.
constexpr int kRetraceItems = 92;
const char kFixedNeedsChannel[] = "当设定为‘固定’时信道不可为空，请重设！";
const char kFixedNeedsChannelTitle[] = "提示";
const char kChannelEmpty[] = "不可选择空信道，请重新选择！";

// Gives a list its item count before its labels exist; setItemLabel relabels existing items but
// adds none.
QStringList blankItems(int n) { return QStringList(n, QString()); }

int optionValue(const ImageModel& m, int i) {
  return numberOfText(m.OptionText[static_cast<std::size_t>(i)]);
}

}  // namespace

// The signals are connected before the load step, so loading a fixed priority already runs the
// list rules. These may call `message` while the constructor is still running, so the callback
// must work by then.
Form5::Form5(ImageModel& model, MessageFn message, std::function<void(TuningLabel)> onLabelClick,
             QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_model(model),
      m_message(std::move(message)),
      m_onLabelClick(std::move(onLabelClick)) {
  setObjectName("Form5");
  buildControls();
  connect(Combo11, &ListBox::Click, this, [this](int i) { Form5_Combo11_Click(i); });
  connect(Combo12, &ListBox::Click, this, [this](int i) { Form5_Combo12_Click(i); });
  connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { Text5->setText(QString::number(v)); });
  connect(VScroll2, &QScrollBar::valueChanged, this, [this](int v) { Text6->setText(QString::number(v)); });
  connect(Label14, &ClickLabel::clicked, this, [this] { m_onLabelClick(TuningLabel::Label14); });
  connect(Label17, &ClickLabel::clicked, this, [this] { m_onLabelClick(TuningLabel::Label17); });
  connect(Label18, &ClickLabel::clicked, this, [this] { m_onLabelClick(TuningLabel::Label18); });
  connect(Command1, &QPushButton::clicked, this, [this] { Form5_Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Form5_Command2_Click(); });
  Form5_Form_Load();
}

// The lists get their items' count here; their texts are the language texts.
void Form5::buildControls() {
  auto* column = new QVBoxLayout(this);
  Frame2 = new QGroupBox(this);
  Frame2->setObjectName("Frame2");
  auto* scan = new QGridLayout(Frame2);
  auto* rest = new QGridLayout();
  // The reference parameter both receives the new control and picks its type: Label14 becomes a
  // ClickLabel, Label15 a plain QLabel.
  auto label = [this](const char* name, auto*& l) {
    l = new std::remove_reference_t<decltype(*l)>(this);
    l->setObjectName(name);
    return l;
  };
  // With `items` 0 the list stays empty here: Combo12 is filled at the end of this method, Combo13
  // and Combo14 in the load step.
  auto list = [this](const char* name, ListBox*& box, int items) {
    box = new ListBox(this);
    box->setObjectName(name);
    if (items > 0) box->setListItems(blankItems(items));
    return box;
  };
  auto delay = [this](const char* textName, QLineEdit*& text, const char* barName, QScrollBar*& bar) {
    auto* w = new QWidget(this);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    text = new QLineEdit(w);
    text->setObjectName(textName);
    bar = new QScrollBar(Qt::Vertical, w);
    bar->setObjectName(barName);
    bar->setRange(0, kDelayMax);
    row->addWidget(text);
    row->addWidget(bar);
    return w;
  };
  scan->addWidget(label("Label14", Label14), 0, 0);
  scan->addWidget(list("Combo11", Combo11, 3), 0, 1);
  scan->addWidget(label("Label15", Label15), 1, 0);
  scan->addWidget(list("Combo12", Combo12, 0), 1, 1);
  scan->addWidget(label("Label17", Label17), 2, 0);
  scan->addWidget(list("Combo13", Combo13, 0), 2, 1);
  scan->addWidget(label("Label16", Label16), 3, 0);
  scan->addWidget(list("Combo14", Combo14, 0), 3, 1);
  scan->addWidget(label("Label18", Label18), 4, 0);
  scan->addWidget(list("Combo15", Combo15, 4), 4, 1);
  scan->addWidget(label("Label19", Label19), 5, 0);
  scan->addWidget(delay("Text5", Text5, "VScroll1", VScroll1), 5, 1);
  scan->addWidget(label("Label20", Label20), 6, 0);
  scan->addWidget(delay("Text6", Text6, "VScroll2", VScroll2), 6, 1);
  rest->addWidget(label("Label4", Label4), 0, 0);
  rest->addWidget(list("Combo4", Combo4, 3), 0, 1);
  rest->addWidget(label("Label11", Label11), 1, 0);
  rest->addWidget(list("Combo10", Combo10, 2), 1, 1);
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command2 = new QPushButton(this);
  Command2->setObjectName("Command2");
  rest->addWidget(Command1, 0, 2);
  rest->addWidget(Command2, 1, 2);
  column->addWidget(Frame2);
  column->addLayout(rest);
  QStringList channels;
  // The item index is the channel number minus 1: index 0 shows "01". The load step, OK and the
  // priority rules convert on that basis.
  for (int c = 1; c <= kChannelCount; ++c) channels << QString("%1").arg(c, 2, 10, QChar('0'));
  Combo12->setListItems(channels);
}

void Form5::Form5_Form_Load() {
  QStringList retrace = {QString()};
  for (int i = 1; i < kRetraceItems; ++i) retrace << QString::number(0.5 + 0.05 * (i - 1), 'f', 2) + " S";
  // setListItems drops the selection and emits no Click, so the refill must come before the
  // indexes are set below.
  Combo13->setListItems(retrace);
  Combo14->setListItems(retrace);
  Combo4->setListIndex(optionValue(m_model, 4));
  Combo10->setListIndex(optionValue(m_model, 10));
  // A stored 1 makes the priority rule pick the first channel with a receive frequency, and
  // Combo12 is loaded next so that the stored channel replaces that pick. With channels 2 and 5
  // filled and 5 stored, Combo12 goes to index 1, then 4. In the opposite order the rule would
  // overwrite the stored channel.
  Combo11->setListIndex(optionValue(m_model, 11));
  // OptionText holds the channel number, the list an index. A stored 0 becomes -1, which
  // setListIndex ignores, so a pick made by the rule stays.
  Combo12->setListIndex(optionValue(m_model, 12) - 1);
  Combo13->setListIndex(optionValue(m_model, 13));
  Combo14->setListIndex(optionValue(m_model, 14));
  Combo15->setListIndex(optionValue(m_model, 15));
  Text5->setText(QString::fromStdString(m_model.OptionText[19]));
  Text6->setText(QString::fromStdString(m_model.OptionText[20]));
}

bool Form5::receiveCellEmpty(int row) const {
  return m_model.Form1.Grid1[static_cast<std::size_t>(row)][1].empty();
}

// Choosing Fixed moves Combo12 to the lowest channel that has a receive frequency, even when
// another filled channel was selected, and remembers it in PriorityChannelRow as the place a
// refused pick returns to.
void Form5::Form5_Combo11_Click(int index) {
  if (index != kPriorityFixed) return;
  for (int row = 1; row <= kChannelCount; ++row) {
    if (receiveCellEmpty(row)) continue;
    PriorityChannelRow = row;
    Combo12->setListIndex(row - 1);
    return;
  }
  m_message(kFixedNeedsChannel, kStyleOk, kFixedNeedsChannelTitle);
  // This emits Click again with index 0, and the first test of this handler ends that call at
  // once.
  Combo11->setListIndex(0);
}

void Form5::Form5_Combo12_Click(int index) {
  // Putting the list back is no new choice: it is not checked again.
  if (m_puttingBack || Combo11->listIndex() != kPriorityFixed) return;
  if (index < 0 || !receiveCellEmpty(index + 1)) return;
  m_message(kChannelEmpty, kStyleOk, "");
  // setListIndex emits Click and re-enters this handler; if the remembered channel has lost its
  // receive frequency since, the flag prevents a second message.
  m_puttingBack = true;
  // setListIndex ignores negative indexes, so clearing the selection needs setCurrentIndex.
  if (PriorityChannelRow == 0) Combo12->setCurrentIndex(-1);
  else Combo12->setListIndex(PriorityChannelRow - 1);
  m_puttingBack = false;
}

void Form5::Form5_Command1_Click() {
  auto store = [this](int i, int value) {
    m_model.OptionText[static_cast<std::size_t>(i)] = std::to_string(value);
  };
  store(4, Combo4->listIndex());
  store(10, Combo10->listIndex());
  store(11, Combo11->listIndex());
  // Back from index to channel number, the reverse of the load step: index 4 is stored as "5".
  store(12, Combo12->listIndex() + 1);
  store(13, Combo13->listIndex());
  store(14, Combo14->listIndex());
  store(15, Combo15->listIndex());
  m_model.OptionText[19] = Text5->text().toStdString();
  m_model.OptionText[20] = Text6->text().toStdString();
  hide();
}

void Form5::Form5_Command2_Click() { hide(); }

void Form5::showDecodedImage() {
  const Form5Values& v = m_model.Form5;
  Combo4->setListIndex(v.Combo4);
  Combo10->setListIndex(v.Combo10);
  // Set as a pick would be: the rules run even when the selection stays.
  Combo11->setCurrentIndex(v.Combo11);
  Form5_Combo11_Click(Combo11->listIndex());
  // Set after the priority rule so that the decoded channel replaces the rule's pick. The value is
  // already a list index, so nothing is subtracted. The handler then checks it, and an empty
  // channel under a fixed priority falls back to PriorityChannelRow.
  Combo12->setCurrentIndex(v.Combo12);
  Form5_Combo12_Click(Combo12->listIndex());
  Combo13->setListIndex(v.Combo13);
  Combo14->setListIndex(v.Combo14);
  Combo15->setListIndex(v.Combo15);
  Text5->setText(QString::fromStdString(v.Text5));
  Text6->setText(QString::fromStdString(v.Text6));
}

void Form5::closeEvent(QCloseEvent* event) {
  // Ignoring the event stops Qt from closing the window itself; the controls live on with their
  // unsaved edits, as after Cancel.
  event->ignore();
  hide();
}

}  // namespace q7
