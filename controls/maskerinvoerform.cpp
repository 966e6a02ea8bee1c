#include "controls/maskerinvoerform.h"

#include <QEvent>
#include <QLineEdit>

namespace {

class TMaskerKlik : public QObject {
public:
    explicit TMaskerKlik(QLineEdit* veld) : QObject(veld), m_veld(veld) {}

protected:
    bool eventFilter(QObject* doel, QEvent* e) override
    {
        // The press has placed the cursor where the user clicked.
        if (doel == m_veld && e->type() == QEvent::MouseButtonRelease) NaarEersteLegePlek();
        return QObject::eventFilter(doel, e);
    }

private:
    void NaarEersteLegePlek() const
    {
        if (m_veld->inputMask().isEmpty() || m_veld->hasSelectedText()) return;
        // The mask ends in ";" and the character that stands for an empty place.
        const QString masker = m_veld->inputMask();
        const qsizetype puntkomma = masker.lastIndexOf(u';');
        const QChar leeg = puntkomma >= 0 && puntkomma + 1 < masker.size() ? masker.at(puntkomma + 1) : QChar(u' ');
        const qsizetype eerste = m_veld->displayText().indexOf(leeg);
        if (eerste >= 0 && m_veld->cursorPosition() > eerste) m_veld->setCursorPosition(static_cast<int>(eerste));
    }

    QLineEdit* m_veld;
};

}  // namespace

void ZetMaskerCursorBijKlik(QLineEdit* veld) { veld->installEventFilter(new TMaskerKlik(veld)); }
