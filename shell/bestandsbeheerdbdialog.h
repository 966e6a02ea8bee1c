#pragma once

// File management of the returns in the database: a list of the program's
// returns, of which the user selects some and runs one operation over them
// (to the recycle bin, taking out as return files). Every selected row gives
// one result line; a row that fails gives its error as its line and the run
// goes on with the next. The lines are shown in the results window.

#include "print/afdrukonderdelen.h"
#include "shell/snelzoeken.h"
#include "shell/tavdlgform.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

// What the main form hands the dialogs and gets back: the document to open
// after the dialog (none here) and its flag.
struct TBestandsbeheerParam {
    TSnelZoekVraag vraag;
    qint32 DocumentID = 0;
    int Flag = 0;
};

class TdlgBestandsbeheerDB : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TdlgBestandsbeheerDB(QWidget* eigenaar = nullptr);

    QLabel* LStatus = nullptr;
    QTableWidget* Lijst = nullptr;
    QProgressBar* Voortgang = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbStop = nullptr;
    QPushButton* bbTerug = nullptr;
    QPushButton* bbSnelZoeken = nullptr;   // also F2
    QPushButton* bbStopZoeken = nullptr;   // shown while a search is active

    // The quick search: a single hit is processed at once, none shows
    // "Geen bestanden gevonden." and lifts the search.
    void SnelZoeken();
    void StopZoeken();

    // Fills the list again (the rows the dialog offers).
    void Ververs();
    // Runs the operation over the selected rows; the result lines.
    QStringList VerwerkSelectie();
    const QList<TAangifteDocumentRij>& Rijen() const { return m_rijen; }

protected:
    void EersteKeerGetoond(void* startParameter) override;
    // Only documents nobody has claimed.
    virtual bool AlleenVrij() const { return false; }
    // Narrows the list's question further.
    virtual void PasVraagAan(TSnelZoekVraag&) const {}
    // The question before the run; false stops it.
    virtual bool BevestigSelectie(const QList<TAangifteDocumentRij>& gekozen) = 0;
    // The operation on one return; its result line. May raise.
    virtual QString VerwerkAangifte(const TAangifteDocumentRij& rij) = 0;
    // The title of the results window.
    virtual QString ResultaatTitel() const = 0;
    // After the run over the rows, before the results show.
    virtual void NaVerwerking() {}
    // The confirmation window: the caption, heading and question, one line
    // per chosen return (its file name padded to 40, then its description)
    // and, when `map` is given, the folder the returns go to. True on "Ja".
    bool VraagBevestiging(const QString& caption, const QString& kop, QString* map, const QString& help,
                          const QString& vraag, const QList<TAangifteDocumentRij>& gekozen);
    // The result line of a row: two blanks and its file name padded to 43.
    static QString RegelBegin(const TAangifteDocumentRij& rij);

    TBestandsbeheerParam* m_param = nullptr;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QList<TAangifteDocumentRij> m_rijen;
    bool m_stop = false;
};

// "Verwijderen aangifte": the chosen returns go to the recycle bin. The
// Delete key in the list acts as the Ok button.
class TdlgBBverwijderen : public TdlgBestandsbeheerDB {
    Q_OBJECT
public:
    explicit TdlgBBverwijderen(QWidget* eigenaar = nullptr);

protected:
    bool BevestigSelectie(const QList<TAangifteDocumentRij>& gekozen) override;
    QString VerwerkAangifte(const TAangifteDocumentRij& rij) override;
    QString ResultaatTitel() const override { return QStringLiteral("Verwijderde aangiften"); }
    bool eventFilter(QObject* object, QEvent* e) override;
};

// "Uitnemen aangifte": the chosen returns, which nobody holds, are written
// as return files into a folder and stay claimed as taken out.
class TdlgBBuitnemen : public TdlgBestandsbeheerDB {
    Q_OBJECT
public:
    explicit TdlgBBuitnemen(QWidget* eigenaar = nullptr);
    QString Map;

protected:
    bool AlleenVrij() const override { return true; }
    bool BevestigSelectie(const QList<TAangifteDocumentRij>& gekozen) override;
    QString VerwerkAangifte(const TAangifteDocumentRij& rij) override;
    QString ResultaatTitel() const override { return QStringLiteral("Uitgenomen bestanden"); }
};

// "Vrijgeven aangiften": the returns and their annual accounts that somebody
// holds are released, with their sub-documents. Another user's claim is
// released only by a member of the managing role; such a release is logged.
// For that role F12 closes the dialog with 5, the request for every return.
class TdlgBBvrijgeven : public TdlgBestandsbeheerDB {
    Q_OBJECT
public:
    explicit TdlgBBvrijgeven(QWidget* eigenaar = nullptr);

protected:
    void EersteKeerGetoond(void* startParameter) override;
    void PasVraagAan(TSnelZoekVraag& vraag) const override;
    bool BevestigSelectie(const QList<TAangifteDocumentRij>& gekozen) override;
    QString VerwerkAangifte(const TAangifteDocumentRij& rij) override;
    QString ResultaatTitel() const override { return QStringLiteral("Vrijgegeven aangiften"); }
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool m_beheerder = false;
};

// "Serie afdrukken": the chosen parts and letter templates of every chosen
// return, collected as editor documents that open together at the end.
class TdlgBBserieprint : public TdlgBestandsbeheerDB {
    Q_OBJECT
public:
    explicit TdlgBBserieprint(QWidget* eigenaar = nullptr);

protected:
    bool BevestigSelectie(const QList<TAangifteDocumentRij>& gekozen) override;
    QString VerwerkAangifte(const TAangifteDocumentRij& rij) override;
    QString ResultaatTitel() const override { return QStringLiteral("Serie afdrukken"); }
    void NaVerwerking() override;

private:
    TOnderdeelSet m_onderdelen = 0;
    QString m_datum, m_plaats;
    QStringList m_sjablonen;
};
