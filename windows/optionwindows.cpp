// Creating, showing and refreshing the main window's other windows; the tuning unlock.
#include "windows/optionwindows.h"

#include "windows/applylanguage.h"

namespace q7 {
namespace {

// Creates the program's secondary windows on demand and passes events between them and the main
// window. The getters build a window at the first call and return the same one afterwards; the
// windows share the model in the program state. Clicks on Form5's labels come back through a
// callback, advance the gesture kept in that state and, once it is complete, unlock tuning in
// Form2.
constexpr int kDesignLanguage = 0;  // the built-in texts are the Chinese ones

}  // namespace

OptionWindows::OptionWindows(ProgramState& state, OptionWindowServices services)
    : m_state(state), m_services(std::move(services)) {}

// The QPointer does not own its window and turns null when the window is destroyed elsewhere, so
// this deletes either a live window or nothing.
OptionWindows::~OptionWindows() { delete m_formUsePass.data(); }

template <typename W>
W& OptionWindows::created(std::unique_ptr<W>& slot, const std::function<W*()>& make) {
  // The factory runs only for an empty slot, so texts applied later are not overwritten by the
  // built-in ones.
  if (!slot) slot.reset(make());
  return *slot;
}

Form2& OptionWindows::form2() {
  return created<Form2>(m_form2, [this] {
    auto* w = new Form2(m_state.model);
    applyForm2Texts(*w, kDesignLanguage);
    return w;
  });
}

Form4& OptionWindows::form4() {
  return created<Form4>(m_form4, [this] {
    auto* w = new Form4(m_state.model);
    applyForm4Texts(*w, kDesignLanguage);
    return w;
  });
}

Form5& OptionWindows::form5() {
  return created<Form5>(m_form5, [this] {
    // The callback captures this object, which is sound because m_form5 belongs to it and goes
    // with it.
    auto* w = new Form5(m_state.model, m_services.message,
                        [this](TuningLabel l) { tuningLabelClicked(l); });
    applyForm5Texts(*w, kDesignLanguage);
    return w;
  });
}

Form6& OptionWindows::form6() {
  return created<Form6>(m_form6, [this] {
    auto* w = new Form6(m_state.model);
    applyForm6Texts(*w, kDesignLanguage);
    return w;
  });
}

Form7& OptionWindows::form7() {
  return created<Form7>(m_form7, [this] {
    auto* w = new Form7(m_state.model);
    applyForm7Texts(*w, kDesignLanguage);
    return w;
  });
}

frmAbout& OptionWindows::about() {
  return created<frmAbout>(m_about, [this] {
    // The window has a Qt parent as well as the unique_ptr, so this object must be destroyed
    // before the owner deletes its children.
    auto* w = new frmAbout(m_services.owner);
    applyAboutTexts(*w, kDesignLanguage);
    return w;
  });
}

// A window created again after its close box destroyed it shows the language in force.
FormUsePass& OptionWindows::formUsePass() {
  if (m_formUsePass.isNull()) {
    // Engine and host are dereferenced here, so both must be set before the first call.
    m_formUsePass = new FormUsePass(*m_services.engine, *m_services.host);
    int language = m_state.model.Language;
    // Any language other than 1 falls back to the built-in texts.
    applyFormUsePassTexts(*m_formUsePass, language == 1 ? 1 : kDesignLanguage);
    if (m_services.setPasswordBox) {
      QObject::connect(m_formUsePass, &FormUsePass::passwordBoxChanged, m_services.setPasswordBox);
    }
  }
  return *m_formUsePass;
}

void OptionWindows::show(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
}

void OptionWindows::tuningLabelClicked(TuningLabel label) {
  // Without a clock every click carries time 0.
  double now = m_services.secondsSinceMidnight ? m_services.secondsSinceMidnight() : 0.0;
  if (TuningGestureStep(m_state.tuning, label, now)) unlockTuning();
}

void OptionWindows::unlockTuning() {
  if (m_services.showTuningButton) m_services.showTuningButton();
  // Going through form2() creates the window if needed, so the sliders exist to be enabled even if
  // Form2 was never opened.
  Form2& w = form2();
  w.Slider1->setEnabled(true);
  w.Slider3->setEnabled(true);
  m_state.model.DebugUnlocked = 1;
}

void OptionWindows::tuningEnded() {
  // Tests the pointer instead of calling form2(), so locking does not create a window.
  if (m_form2) m_form2->setSlidersEnabled(false);
}

void OptionWindows::showDecodedImage() {
  if (m_form2) m_form2->showDecodedImage();
  if (m_form4) m_form4->showDecodedImage();
  if (m_form6) m_form6->showDecodedImage();
  if (m_form7) m_form7->showDecodedImage();
  if (m_form5) m_form5->showDecodedImage();
}

}  // namespace q7
