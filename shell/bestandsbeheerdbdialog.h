#pragma once

// File management of the returns in the database: a list of the program's
// returns with their clients (narrowed by the list settings, a search and the
// user's storage tables), of which the user selects some and runs one
// operation over them (open, to the recycle bin, convert last year's, take
// out, release, print in series). Every selected row gives one result line;
// a row that fails gives its error as its line and the run goes on with the
// next. The lines are shown in the results window.

#include "controls/tavdbgridform.h"
#include "shell/bestandsbeheerquery.h"
#include "shell/serieafdrukdialog.h"
#include "shell/snelzoeken.h"
#include "shell/tavdlgform.h"

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;

// What the main form hands the dialogs and gets back: the search to start
// with, and the document to open after the dialog (none: 0) with its flag.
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
    // The list ("DBgridKlanten"): its columns are chosen, ordered and sized
    // by the user (Ctrl+K, or "Kolommen..." of the settings) and kept with
    // the settings under "Bestandsbeheer".
    TTavDbGrid* Lijst = nullptr;
    QProgressBar* Voortgang = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbStop = nullptr;
    QPushButton* bbTerug = nullptr;
    QPushButton* bbSnelZoeken = nullptr;   // also F2
    QPushButton* bbStopZoeken = nullptr;   // shown while a search is active
    QPushButton* bbSelectie = nullptr;     // "Filteren..."
    QPushButton* bbInstellingen = nullptr;
    QPushButton* bbAfdrukken = nullptr;
    QPushButton* bbHelp = nullptr;         // also F1: the dialog's help topic
    QPushButton* bbAnnuleren = nullptr;    // "Annuleren", where the kind offers it in place of "Sluiten"
    QLabel* LInstellingen = nullptr;       // the settings' restrictions in force
    // The help topic of the dialog ("Bestandsbeheer_database" unless a kind sets its own).
    QString HelpOnderwerp = QStringLiteral("Bestandsbeheer_database");

    // The quick search: a single hit is processed at once, none shows
    // "Geen bestanden gevonden." and lifts the search.
    void SnelZoeken();
    void StopZoeken();
    // "Filteren...": the search conditions of "Zoeken van aangiften".
    void Selectie();
    // "Instellingen": the list settings; on OK they are in force.
    void Instellingen();
    // "Afdrukken": the list as shown, one line per row.
    void Afdrukken();

    // Fills the list again (the rows the dialog offers).
    void Ververs();
    // Runs the operation over the selected rows; the result lines.
    virtual QStringList VerwerkSelectie();
    const QList<TBestandsbeheerRij>& Rijen() const { return m_rijen; }
    const TInstellingenBBRec& InstellingenRec() const { return m_instellingen; }
    void done(int resultaat) override;

protected:
    void EersteKeerGetoond(void* startParameter) override;
    // The documents the list shows: by default the program's returns.
    virtual QString DocumentConditie() const;
    // The year of the client-year records the list reads.
    virtual int Jaar() const { return 2021; }
    // The settings the dialog forces, and hides from the settings window.
    virtual void PasInstellingenAan(TInstellingenBBRec&) const {}
    // For a member of the managing role F12 closes the dialog with 5, the
    // request for every document.
    virtual bool MetAlleAangiften() const { return false; }
    QString SoortDocument() const;
    // The question before the run; false stops it.
    virtual bool BevestigSelectie(const QList<TBestandsbeheerRij>& gekozen) = 0;
    // The operation on one return; its result line. May raise.
    virtual QString VerwerkAangifte(const TBestandsbeheerRij& rij) = 0;
    // The title of the results window.
    virtual QString ResultaatTitel() const = 0;
    // After the run over the rows, before the results show.
    virtual void NaVerwerking() {}
    // The confirmation window: the caption, heading and question, one line
    // per chosen return (its file name padded to 40, then its description)
    // and, when `map` is given, the folder the returns go to. True on "Ja".
    bool VraagBevestiging(const QString& caption, const QString& kop, QString* map, const QString& help,
                          const QString& vraag, const QList<TBestandsbeheerRij>& gekozen);
    // The result line of a row: two blanks and its file name padded to 43.
    static QString RegelBegin(const TBestandsbeheerRij& rij);
    // Offers "Annuleren" (closing without a run) in place of "Sluiten".
    void ToonAnnuleren();
    // The command of the list's context menu that runs the dialog's
    // operation over the selected rows, under the given text.
    void VoegLijstCommandoToe(const QString& tekst);

    TBestandsbeheerParam* m_param = nullptr;
    QHBoxLayout* m_knoppen = nullptr;
    void keyPressEvent(QKeyEvent* e) override;
    // The colour scheme ("Kleur", a scheme letter) and the font ("Font") of
    // the settings section "Bestandsbeheer", where the user set them.
    void showEvent(QShowEvent* e) override;

private:
    // The text colour and the font of a row of the list.
    QVariant RijKleur(int rij) const;
    QVariant RijLettertype(int rij) const;
    void LeesInstellingen();
    void SchrijfInstellingen();
    QList<TBestandsbeheerRij> m_rijen;
    bool m_stop = false;
    TInstellingenBBRec m_instellingen;
    TInstellingenBBRec m_opgeslagen;  // as stored
    TInstellingenBBRec m_gestart;     // as the dialog started with them
    bool m_instellingenGelezen = false;
    bool m_instellingenVanKracht = true;
    bool m_zoekt = false;
    TSelectAangifteRec m_zoek;
    QString m_sorteerKolom;
    bool m_beheerder = false;
};

// "Verwijderen aangifte": the chosen returns go to the recycle bin. The
// Delete key in the list acts as the Ok button.
class TdlgBBverwijderen : public TdlgBestandsbeheerDB {
    Q_OBJECT
public:
    explicit TdlgBBverwijderen(QWidget* eigenaar = nullptr);

protected:
    bool BevestigSelectie(const QList<TBestandsbeheerRij>& gekozen) override;
    QString VerwerkAangifte(const TBestandsbeheerRij& rij) override;
    QString ResultaatTitel() const override { return QStringLiteral("Verwijderde aangiften"); }
    void PasInstellingenAan(TInstellingenBBRec& rec) const override;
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
    QString DocumentConditie() const override;
    void PasInstellingenAan(TInstellingenBBRec& rec) const override;
    bool BevestigSelectie(const QList<TBestandsbeheerRij>& gekozen) override;
    QString VerwerkAangifte(const TBestandsbeheerRij& rij) override;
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
    QString DocumentConditie() const override;
    void PasInstellingenAan(TInstellingenBBRec& rec) const override;
    bool MetAlleAangiften() const override { return true; }
    bool BevestigSelectie(const QList<TBestandsbeheerRij>& gekozen) override;
    QString VerwerkAangifte(const TBestandsbeheerRij& rij) override;
    QString ResultaatTitel() const override { return QStringLiteral("Vrijgegeven aangiften"); }
};

// "Serie afdrukken": the chosen parts and letter templates of every chosen
// return, collected as editor documents that open together at the end.
class TdlgBBserieprint : public TdlgBestandsbeheerDB {
    Q_OBJECT
public:
    explicit TdlgBBserieprint(QWidget* eigenaar = nullptr);

protected:
    bool BevestigSelectie(const QList<TBestandsbeheerRij>& gekozen) override;
    QString VerwerkAangifte(const TBestandsbeheerRij& rij) override;
    QString ResultaatTitel() const override { return QStringLiteral("Serie afdrukken"); }
    void PasInstellingenAan(TInstellingenBBRec& rec) const override;
    void NaVerwerking() override;

private:
    TSerieAfdrukKeuze m_keuze;
};

// "Kies aangifte" for opening: one return is chosen; Ok (or a double click)
// hands its id and flag to the caller. "overig" closes with 4, the request
// for the file-management chooser.
class TdlgBBopen : public TdlgBestandsbeheerDB {
    Q_OBJECT
public:
    explicit TdlgBBopen(QWidget* eigenaar = nullptr);
    QPushButton* bbOverig = nullptr;
    QStringList VerwerkSelectie() override;

protected:
    bool MetAlleAangiften() const override { return true; }
    bool BevestigSelectie(const QList<TBestandsbeheerRij>&) override { return true; }
    QString VerwerkAangifte(const TBestandsbeheerRij&) override { return {}; }
    QString ResultaatTitel() const override { return {}; }
};

class TfrmConversie;

// "Converteren uit Kalvor2021 database": last year's returns in the database
// are converted into this year's. A single converted return is handed to the
// caller (flag 2) to be opened.
class TdlgBBconversie : public TdlgBestandsbeheerDB {
    Q_OBJECT
public:
    explicit TdlgBBconversie(QWidget* eigenaar = nullptr);
    ~TdlgBBconversie() override;

protected:
    QString DocumentConditie() const override;
    int Jaar() const override { return 2020; }
    void PasInstellingenAan(TInstellingenBBRec& rec) const override;
    bool BevestigSelectie(const QList<TBestandsbeheerRij>& gekozen) override;
    QString VerwerkAangifte(const TBestandsbeheerRij& rij) override;
    QString ResultaatTitel() const override { return QStringLiteral("Geconverteerde bestanden"); }

private:
    TfrmConversie* m_conversie = nullptr;
    int m_modus = 0;
    int m_aantal = 0;
};
