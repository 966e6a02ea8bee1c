#pragma once

// The next-year figures document of a return: the inputs of the next-year
// indication, the page notes, the income-averaging rows of 2016..2022 and
// the page warnings, as one typed item stream. In the database it is a
// sub-document of the return document. The indication and averaging data
// belong to the calculation, the notes and page warnings to the main window:
// both register their part (RegistreerOrvVjData, RegistreerVjHoofdForm).

#include "foundation/tavstream.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

struct TSubDocument;

namespace vj {
constexpr int32_t BlokWaarden = 1047;        // 1,600: 200 values per person
constexpr int32_t BlokGemeenschappelijk = 1012;  // 256: 64 common values
constexpr int32_t BlokTeksten = 1013;        // 96: six texts of 15 characters
constexpr int32_t BlokAntwoorden = 1014;     // 28: seven answers per person
constexpr int32_t BlokPersoonTeksten = 1015; // 246: three texts of 40 characters per person
constexpr int32_t BlokMiddeling = 1017;      // 240: the averaging row of a year
constexpr int32_t BlokPaginaWaarschuwing = 112;  // 776
constexpr int EersteMiddelingsjaar = 2016;
constexpr int LaatsteMiddelingsjaar = 2022;

// Kinds of the next-year sub-document: this year's, last year's.
inline const char* const SoortVolgjaar = "Bswkvk9661-VJ";
inline const char* const SoortVolgjaarVorigJaar = "Kalvor2021-VJ";

int32_t BlokGrootte(int32_t type);  // 0 for another type
}  // namespace vj

// The indication and averaging data, registered by the calculation.
class TOrvVjData {
public:
    virtual ~TOrvVjData() = default;
    // The stored bytes of blocks 1047, 1012, 1013, 1014, 1015.
    virtual QByteArray GeefBlok(int32_t type) const = 0;
    virtual void ZetBlok(int32_t type, const QByteArray& bytes) = 0;
    // The averaging row of a year (2016..2022), both persons.
    virtual QByteArray GeefMiddelingsrij(int jaar) const = 0;
    virtual void ZetMiddelingsrij(int jaar, const QByteArray& bytes) = 0;
    // The per-person answers that mark a period as chosen for averaging.
    virtual void WisMiddelingKeuzes() = 0;
    virtual void ZetMiddelingKeuze(int persoon, int jaar) = 0;
    // Everything as a new return has it; by default zeroed blocks and rows
    // and no choices.
    virtual void Wis();
};
void RegistreerOrvVjData(std::unique_ptr<TOrvVjData> data);
TOrvVjData& OrvVjData();  // raises ETavFout when none is registered
void ResetOrvVjData();

// The main window's part: the page notes and page warnings. Without a main
// window the stream writes neither and skips them when reading.
struct TVjHoofdFormDiensten {
    std::function<void(TTavIOStream&)> schrijfNotities;
    // Reads texts while the current item is a text; they replace the stored
    // notes (a stream without notes leaves none).
    std::function<void(TTavIOStream&)> leesNotities;
    // After a load of last year's figures: convert the stored notes to this
    // year's page keys (true) or erase them (false).
    std::function<void(bool overnemen)> converteerNotities;
    std::function<void(TTavIOStream&)> schrijfPaginaWaarschuwingen;
    // Reads the page-warning items; they replace the stored page warnings.
    std::function<void(TTavIOStream&)> leesPaginaWaarschuwingen;
    std::function<void()> wisPaginaWaarschuwingen;
};
void RegistreerVjHoofdForm(TVjHoofdFormDiensten diensten);
const TVjHoofdFormDiensten& VjHoofdForm();
void ResetVjHoofdForm();

// The conversion's choice "Notities uit vorig jaar overnemen", set by the
// conversion of last year's return.
bool& NotitiesVorigJaarOvernemen();

class TOrvVjStream : public TTavIOStream {
public:
    TOrvVjStream() = default;

    // Set by the caller when the stream is last year's (conversion).
    bool Conversie = false;
    int32_t DocumentID = 0;

    bool Opslaan() override;
    // Reads the whole stream before anything is put into the open return: a
    // damaged stream fails with its message and changes nothing. A stream
    // that reads replaces the next-year figures as a whole (TOrvVjData::Wis
    // first): a block, an averaging row, notes or page warnings that it does
    // not hold are afterwards as in a new return, never the previous return's.
    bool Inlezen() override;
    const QString& LaatsteFout() const { return m_laatsteFout; }

    // Clears the indication blocks (before the conversion reads last year's).
    static void LeegConversieBuffers();

private:
    struct TInhoud;
    void Schrijf();
    void Lees(TInhoud& inhoud);
    void ZetInAangifte(const TInhoud& inhoud);
    // Where the current item begins (the end of the bytes after the last).
    qsizetype ItemBegin() const;
    QString m_laatsteFout;
};

// ---------------------------------------------------------------------------
// Storing the next-year document with the return in the client database.
// The database layer registers these; every value is bound.
// ---------------------------------------------------------------------------
struct TVjDocument {
    bool Nieuw = true;
    int32_t ID = 0;
    QString Blobtabel;
    QString Bestandsnaam;
    QString Omschrijving;
    QString SoortDocument;
};
struct TVjDocumentDiensten {
    std::function<QString(int32_t documentID)> getBlobtabelVanDocument;
    std::function<bool(int32_t documentID, const QString& soort, QList<TSubDocument>& lijst)> getSubDocumenten;
    std::function<bool(int32_t documentID, TVjDocument& document)> getDocument;
    std::function<bool()> isBeveiligdeDatabase;
    std::function<bool(const QString& tabel)> heeftRechtOpDocumentgroep;
    std::function<QString(const QString& tabel)> tabelNaarDocumentgroep;
    std::function<void(int32_t documentID, const QString& tabel)> wijzigDocumentgroep;
    std::function<void(const QByteArray& stream, TVjDocument& document)> bergDocumentUitStream;
    std::function<void(int32_t klantID, int32_t documentID, const QString& kenmerk)> createKlantenDocumentenRec;
    std::function<void(int32_t klantID, int32_t documentID)> deleteKlantenDocumentenRec;
};
void RegistreerVjDocumentDiensten(TVjDocumentDiensten diensten);
const TVjDocumentDiensten& VjDocumentDiensten();
void ResetVjDocumentDiensten();

// Saves the current figures as the return's next-year document. In file mode
// (OpslagModus 0) the stream goes to `bestandsnaam` and the result is 0;
// otherwise the document's ID, which also goes into the declarant's input
// 6388. Failures raise ETavFout with their message, and then nothing is
// stored.
int32_t BewaarMiddeling(int32_t aangifteDocumentID, int32_t vjDocumentID, const QString& soort,
                        const QString& bestandsnaam);
