#pragma once

// "Kies aanslag": the assessment an objection is about, picked from the
// return's assessments, or typed in through "Nieuwe aanslag".

#include "database/aangifteinfo.h"

#include <QDialog>
#include <QList>

#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;

class TdlgKiesAanslag : public QDialog {
    Q_OBJECT
public:
    // resultaat receives the chosen assessment's id, 0 when none.
    TdlgKiesAanslag(const TTavAangifteRec& aangifte, qint32& resultaat, QWidget* eigenaar = nullptr);

    QLabel* lKop = nullptr;
    QTreeWidget* lvAanslagen = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnuleren = nullptr;
    QPushButton* btnNieuweAanslag = nullptr;

    // Opens the new assessment for its amounts; true when that ends with OK.
    // Without it the stored assessment is taken as it is.
    std::function<bool(qint32 id)> ToonAanslag;

    void OKClick();
    void NieuweAanslagClick();

private:
    const TTavAangifteRec m_aangifte;
    qint32& m_resultaat;
    QList<qint32> m_ids;
};

class TTavDataModule;

// Runs "Kies aanslag" for the return: a new assessment is opened in the
// assessment window for its amounts. The chosen or typed assessment's id,
// 0 when none.
qint32 KiesAanslagVoorAangifte(TTavDataModule& dm, const TTavAangifteRec& aangifte, QWidget* eigenaar);
