#pragma once

// The RTF writer of the print engine. A print job with RTF output hands each
// print line to the one writer (WinRtf()), which turns the line's fields and
// layout codes into one RTF paragraph: a tab stop per field at its column,
// shading, rules, heading fonts, page breaks, and at the end of the job the
// page header with a page-number field. The text goes either to the job's
// output file or, line by line, into an in-memory editor document. The
// writer also saves documents and hands them to an external word processor.
//
// The exact RTF text matters: files made by earlier versions are compared
// and reopened, so the writer builds every control word itself.

#include "print/afdrukinstellingen.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class QIODevice;

// One editor document: the RTF text, one written line per entry.
class TRTFDocInfo {
public:
    explicit TRTFDocInfo(QString titel = {}) : Titel(std::move(titel)) {}

    // Loads a document from a file, shading codes in their editor form; an
    // error is shown and leaves the document without a file name.
    bool LaadBestand(const QString& bestand);
    // Saves the document under its file name, shading codes in their file
    // form; an error is shown and leaves the document unsaved.
    bool SlaOp();
    // Setting read-only also marks the document as not saved.
    void SetAlleenLezen(bool alleenLezen);

    bool MetKopOpEerstePagina = true;
    QString Titel;
    QString Bestandsnaam;
    bool NietOpgeslagen = true;
    bool AlleenLezen = false;
    QStringList Regels;
};

// Every "\highlight" becomes "\cb" (the editor's form of shading), or back.
QString VervangAchtergrondCode(QString tekst, bool naarEditor);

// One entry of the current line: a field or an attribute.
struct TTabInfo {
    bool Leeg = true;
    bool Attribuut = false;
    QString Tekst;
    int TabPositie = 0;
    int Start = 0, Einde = 0;  // characters from the left margin
    int Uitlijning = 0;        // 0 left, 1 right, 2 centre, 3 no tab
    bool Gearceerd = false;
    QString Uitvoer;
    QString TabStops;
};

// The page-number field that "###" of a header line becomes.
extern const QString kRtfPaginaNummerVeld;

class TWinRtf {
public:
    static constexpr int kMaxVelden = 65;

    TWinRtf();
    // Back to the start state: to file, no folder, no documents.
    void Herstel();

    // Documents.
    TRTFDocInfo& HuidigDocument();
    TRTFDocInfo& NieuwDocument(const QString& titel);
    void WisDocumenten();
    void VerwijderDocument(const TRTFDocInfo* document);
    const std::vector<std::unique_ptr<TRTFDocInfo>>& Documenten() const { return m_documenten; }
    // Drops documents without lines and title; true when documents remain.
    bool HeeftDocumenten();
    // The lines of the current document (when not writing to a file).
    QStringList KopieerDocument();

    void SetNaarBestand(bool naarBestand) { m_naarBestand = naarBestand; }
    bool NaarBestand() const { return m_naarBestand; }
    // Takes the folder only when it is usable and writable; else empties it.
    bool SetOpslagMap(const QString& map);
    // The folder, or the user's temporary folder when none is set.
    QString GetOpslagMap() const;

    void ZetInstellingen(const TAfdrukInstellingen& instellingen) { m_instellingen = instellingen; }
    const TAfdrukInstellingen& Instellingen() const { return m_instellingen; }

    // A job: the document's start on the given file (nullptr: into the
    // current document), the lines, the page header and the end.
    void StartDocument(QIODevice* bestand);
    void BeginRegel(const QString& ruw);
    void VoegVeldToe(const QString& tekst, bool gearceerd, int uitlijning, int eindKolom, int startKolom);
    void VoegOpmaakToe(char code);
    void SchrijfVelden();
    void SchrijfLegeRegel();
    void NieuwePagina();
    void KleinLettertypeAan(bool jobLoopt);
    void KleinLettertypeUit(bool jobLoopt);
    void SchrijfPaginaKop(const QList<QByteArray>& kopRegels, bool opEerstePagina, int bovenregels);
    void EindeDocument();
    // One print line of the engine (its field and layout codes) as one
    // paragraph; the spacer line becomes a small empty paragraph.
    void SchrijfPrintRegel(const QByteArray& regel);

    // "\fs" and the standard size in half-points.
    QString Lettergrootte() const;
    // n + 1 en dashes in the symbol font, underlined or not.
    QString StreepTekst(int n, bool onderstreept) const;
    // Paper, orientation, margins and the standard font.
    QString PaginaInstelling() const;

    // External word processor: saves every document for the kind (0 edit,
    // 1 and 3 overwrite, 2 print copy in the writer's folder) and starts the
    // program the desktop associates with RTF files, each file its own
    // argument. The file saved, or empty when the document was skipped.
    QString BewaarVoorTekstverwerker(int soort, TRTFDocInfo& document);
    void OpenInTekstverwerker(int soort);

    const std::array<TTabInfo, kMaxVelden>& Velden() const { return m_velden; }
    int VeldAantal() const { return m_aantal; }

private:
    void SchrijfRegel(const QString& tekst);
    QString KopSchakelaars(const TKopInstelling& kop) const;

    bool m_naarBestand = true;
    QString m_opslagMap;
    bool m_paragraafSluiten = true;
    QIODevice* m_bestand = nullptr;
    TAfdrukInstellingen m_instellingen;
    QString m_ruweRegel;
    std::array<TTabInfo, kMaxVelden> m_velden;
    int m_aantal = 0;
    std::vector<std::unique_ptr<TRTFDocInfo>> m_documenten;
};

TWinRtf& WinRtf();
