#include "SingleLine.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>

namespace platform {

namespace {

const char* const kWatched = "halvernOneLine";

bool hasBreaks(const QString& text) {
    for (QChar c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t')) return true;
    return false;
}

const char* const kBefore = "halvernTextBefore";

// What the user inserted (typed, pasted, dropped) comes back as one line, the
// cursor staying behind it; the rest of the text keeps its characters.
void flatten(QLineEdit* box, const QString& before, const QString& text) {
    qsizetype head = 0;
    while (head < before.size() && head < text.size() && before.at(head) == text.at(head)) ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < text.size() - head &&
           before.at(before.size() - 1 - tail) == text.at(text.size() - 1 - tail))
        ++tail;
    const QString inserted = text.mid(head, text.size() - head - tail);
    if (!hasBreaks(inserted)) return;
    const QString upToCursor = text.left(head) + OneLine(inserted);
    box->setText(upToCursor + text.right(tail));
    box->setCursorPosition(upToCursor.size());
}

class OneLineFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish) {
            auto* box = qobject_cast<QLineEdit*>(watched);
            // A spin or date box keeps its own rules for its edit line.
            if (box && !box->property(kWatched).toBool() && !qobject_cast<QAbstractSpinBox*>(box->parentWidget())) {
                box->setProperty(kWatched, true);
                box->setProperty(kBefore, box->text());
                // textEdited comes before textChanged, so the text kept is the one before the edit.
                QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
                    flatten(box, box->property(kBefore).toString(), text);
                });
                // The box's own text, not the signal's: after a pasted line break is
                // flattened, the signal still carries the text from before.
                QObject::connect(box, &QLineEdit::textChanged, box,
                                 [box](const QString&) { box->setProperty(kBefore, box->text()); });
            }
        }
        return false;
    }
};

}  // namespace

QString OneLine(const QString& text) {
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar& c : line)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t')) c = QLatin1Char(' ');
    return line;
}

void KeepBoxesToOneLine() {
    static OneLineFilter* filter = nullptr;
    if (filter || !qApp) return;
    filter = new OneLineFilter(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace platform
