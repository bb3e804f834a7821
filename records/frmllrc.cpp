/*
 * Edits or shows the four history texts for the entry and modify windows and the two record views.
 * The caller stores its name in HistoryCaller and passes the texts, and for editors a callback, to
 * Open before showing the window. Form_Load copies the texts into the four boxes, read-only for a
 * view caller. 确定 hands the edited texts to the callback only for an editor caller that gave one,
 * then closes.
 */
#include "frmllrc.h"

#include "common/ApplySkin.h"
#include "common/ModuleState.h"

namespace halvern {

using namespace platform;

namespace {

bool isEditor(const QString& caller) { return caller == QLatin1String("formlr") || caller == QLatin1String("formmod"); }

bool isView(const QString& caller) {
    return caller == QLatin1String("formshow") || caller == QLatin1String("formshow1");
}

}  // namespace

frmllrc::frmllrc() {
    ui.setupUi(this);
    connect(ui.Command1, &QPushButton::clicked, this, &frmllrc::Command1_Click);
}

void frmllrc::Open(const HistoryTexts& texts, std::function<void(const HistoryTexts&)> confirmed) {
    texts_ = texts;
    confirmed_ = std::move(confirmed);
}

std::array<QTextEdit*, 4> frmllrc::boxes() const {
    return {ui.RichTextBox1, ui.RichTextBox2, ui.RichTextBox3, ui.RichTextBox4};
}

void frmllrc::Form_Load() {
    ApplySkin(*this, twotest);
    const QString caller = Module().HistoryCaller;
    // An unrecognised caller leaves the boxes empty and editable.
    if (!isEditor(caller) && !isView(caller)) return;
    const auto to = boxes();
    for (int i = 0; i < 4; ++i) {
        to[i]->setPlainText(texts_[i]);
        to[i]->setReadOnly(isView(caller));
    }
}

void frmllrc::Command1_Click() {
    if (isEditor(Module().HistoryCaller) && confirmed_) {
        HistoryTexts texts;
        const auto from = boxes();
        // The box ends its lines with LF; the stored texts end them with CR LF.
        for (int i = 0; i < 4; ++i)
            texts[i] = from[i]->toPlainText().replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(
                QLatin1Char('\n'), QLatin1String("\r\n"));
        confirmed_(texts);
    }
    // The window closes whether or not the texts were passed back.
    Unload();
}

}  // namespace halvern
