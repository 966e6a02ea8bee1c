#include "returndoc/orvvjstream.h"

#include "foundation/errormessage.h"
#include "foundation/recordbytes.h"
#include "foundation/tavfout.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/orvdatabasediensten.h"
#include "returndoc/orvrekendata.h"
#include "returndoc/persoonrecords.h"

#include <algorithm>
#include <exception>
#include <map>
#include <vector>

namespace {

std::unique_ptr<TOrvVjData>& VjData()
{
    static std::unique_ptr<TOrvVjData> data;
    return data;
}

TVjHoofdFormDiensten& HoofdForm()
{
    static TVjHoofdFormDiensten diensten;
    return diensten;
}

TVjDocumentDiensten& DocumentDiensten()
{
    static TVjDocumentDiensten diensten;
    return diensten;
}

constexpr int32_t kIndicatieBlokken[] = {vj::BlokWaarden, vj::BlokGemeenschappelijk, vj::BlokTeksten,
                                         vj::BlokAntwoorden, vj::BlokPersoonTeksten};

QString Melding(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

int32_t vj::BlokGrootte(int32_t type)
{
    switch (type) {
    case BlokWaarden: return 1600;
    case BlokGemeenschappelijk: return 256;
    case BlokTeksten: return 96;
    case BlokAntwoorden: return 28;
    case BlokPersoonTeksten: return 246;
    case BlokMiddeling: return 240;
    case BlokPaginaWaarschuwing: return 776;
    default: return 0;
    }
}

void TOrvVjData::Wis()
{
    for (int32_t type : kIndicatieBlokken) ZetBlok(type, QByteArray(vj::BlokGrootte(type), '\0'));
    for (int jaar = vj::EersteMiddelingsjaar; jaar <= vj::LaatsteMiddelingsjaar; ++jaar)
        ZetMiddelingsrij(jaar, QByteArray(vj::BlokGrootte(vj::BlokMiddeling), '\0'));
    WisMiddelingKeuzes();
}

void RegistreerOrvVjData(std::unique_ptr<TOrvVjData> data) { VjData() = std::move(data); }

TOrvVjData& OrvVjData()
{
    if (!VjData()) throw ETavFout(QStringLiteral("Geen gegevens voor volgend jaar geregistreerd"));
    return *VjData();
}

void ResetOrvVjData() { VjData().reset(); }

void RegistreerVjHoofdForm(TVjHoofdFormDiensten diensten) { HoofdForm() = std::move(diensten); }
const TVjHoofdFormDiensten& VjHoofdForm() { return HoofdForm(); }
void ResetVjHoofdForm() { HoofdForm() = TVjHoofdFormDiensten{}; }

bool& NotitiesVorigJaarOvernemen()
{
    static bool overnemen = false;
    return overnemen;
}

void RegistreerVjDocumentDiensten(TVjDocumentDiensten diensten) { DocumentDiensten() = std::move(diensten); }
const TVjDocumentDiensten& VjDocumentDiensten() { return DocumentDiensten(); }
void ResetVjDocumentDiensten() { DocumentDiensten() = TVjDocumentDiensten{}; }

void TOrvVjStream::LeegConversieBuffers()
{
    TOrvVjData& data = OrvVjData();
    for (int32_t type : kIndicatieBlokken) data.ZetBlok(type, QByteArray(vj::BlokGrootte(type), '\0'));
}

bool TOrvVjStream::Opslaan()
{
    m_laatsteFout.clear();
    try {
        Schrijf();
    } catch (const std::exception& e) {
        m_laatsteFout = QStringLiteral("Fout bij opslag naar Stream\r\n") + Melding(e);
        ErrorMessage(m_laatsteFout, TMsgDlgType::mtError, mb::OK, false, 0);
        return false;
    }
    if (SchrijfFout()) {
        // A write failed and was reported: the stream is incomplete.
        m_laatsteFout = QStringLiteral("Fout bij opslag naar Stream\r\nDe gegevens zijn niet volledig weggeschreven");
        return false;
    }
    return true;
}

void TOrvVjStream::Schrijf()
{
    TOrvVjData& data = OrvVjData();
    Leeg();
    for (int32_t type : kIndicatieBlokken) SchrijfItem(data.GeefBlok(type), type);
    const TVjHoofdFormDiensten& form = HoofdForm();
    if (form.schrijfNotities) form.schrijfNotities(*this);
    for (int jaar = vj::EersteMiddelingsjaar; jaar <= vj::LaatsteMiddelingsjaar; ++jaar) {
        QByteArray rij = data.GeefMiddelingsrij(jaar);
        // The year goes into the first value of each person.
        if (rij.size() != vj::BlokGrootte(vj::BlokMiddeling)) throw ETavFout(QStringLiteral("Middelingsrij onvolledig"));
        for (int p = 0; p <= 1; ++p) ib::SchrijfInt32(rij.data() + p * 120, jaar);
        SchrijfItem(rij, vj::BlokMiddeling);
    }
    if (form.schrijfPaginaWaarschuwingen) form.schrijfPaginaWaarschuwingen(*this);
}

// Everything read from a stream, before it is put into the open return.
struct TOrvVjStream::TInhoud {
    std::map<int32_t, QByteArray> blokken;    // the indication blocks the stream holds
    std::map<int, QByteArray> rijen;          // its averaging rows by year
    std::vector<std::pair<int, int>> keuzes;  // person, year
    QByteArray notities;                      // the note items, as stored
    QByteArray paginaWaarschuwingen;          // the page-warning items, as stored
};

bool TOrvVjStream::Inlezen()
{
    m_laatsteFout.clear();
    try {
        Begin();
        if (Size() == 0 || FoutVlag()) throw ETavFout(QStringLiteral("Stream bevat geen gegevens"));
        TInhoud inhoud;
        Lees(inhoud);
        ZetInAangifte(inhoud);
    } catch (const std::exception& e) {
        m_laatsteFout = QStringLiteral("Fout bij lezen van stream\r\n") + Melding(e);
        ErrorMessage(m_laatsteFout, TMsgDlgType::mtError, mb::OK, false, 0);
        return false;
    }
    return true;
}

qsizetype TOrvVjStream::ItemBegin() const
{
    // The header of the current item has been read ahead.
    return FoutVlag() ? Size() : Positie() - 8;
}

void TOrvVjStream::Lees(TInhoud& in)
{
    // A block of the right type that cannot be read whole damages the stream.
    auto leesBlok = [this](QByteArray& bytes) {
        if (!LeesData(bytes)) throw EStreamError(QStringLiteral("De stream is beschadigd of onvolledig"));
    };
    for (int32_t type : kIndicatieBlokken) {
        if (!ControleerItem(vj::BlokGrootte(type), type)) continue;
        QByteArray bytes;
        leesBlok(bytes);
        if (type == vj::BlokTeksten) {
            // The partner answer (fourth text, a length byte and 15
            // characters) "s" is not an answer of this year: cleared.
            constexpr int kPartnerTekst = 3 * 16;
            if (bytes.at(kPartnerTekst) == 1 && bytes.at(kPartnerTekst + 1) == 's')
                bytes.replace(kPartnerTekst, 16, QByteArray(16, '\0'));
        }
        in.blokken[type] = bytes;
    }

    // The notes: kept as stored, for the main window to read when the whole
    // stream has been read.
    const qsizetype notitiesBegin = ItemBegin();
    while (!FoutVlag() && HuidigType() == TypeTekst) ReadString();
    in.notities = Bytes().mid(notitiesBegin, ItemBegin() - notitiesBegin);

    while (ControleerItem(vj::BlokGrootte(vj::BlokMiddeling), vj::BlokMiddeling)) {
        QByteArray rij;
        leesBlok(rij);
        const int32_t jaar = ib::LeesInt32(rij.constData());
        if (jaar < vj::EersteMiddelingsjaar || jaar > vj::LaatsteMiddelingsjaar) continue;
        in.rijen[jaar] = rij;
        std::erase_if(in.keuzes, [jaar](const auto& k) { return k.second == jaar; });
        for (int p = 0; p <= 1; ++p) {
            if (ib::LeesInt32(rij.constData() + p * 120 + 29 * 4) == 1) in.keuzes.emplace_back(p, jaar);
        }
    }

    const qsizetype waarschuwingenBegin = ItemBegin();
    QByteArray waarschuwing;
    while (ControleerItem(vj::BlokGrootte(vj::BlokPaginaWaarschuwing), vj::BlokPaginaWaarschuwing)) leesBlok(waarschuwing);
    in.paginaWaarschuwingen = Bytes().mid(waarschuwingenBegin, ItemBegin() - waarschuwingenBegin);

    // A stream cut off or damaged on the way is refused as a whole.
    if (Beschadigd()) throw EStreamError(QStringLiteral("De stream is beschadigd of onvolledig"));
}

void TOrvVjStream::ZetInAangifte(const TInhoud& in)
{
    // The main window's parts first: they read from the kept items and are
    // the only steps that may still fail, before the calculation's data is
    // touched. Each replaces what it kept by what the stream holds.
    const TVjHoofdFormDiensten& form = HoofdForm();
    if (form.leesNotities) {
        TOrvVjStream notities;
        notities.LaadBytes(in.notities);
        notities.Begin();
        form.leesNotities(notities);
        if (Conversie && form.converteerNotities) form.converteerNotities(NotitiesVorigJaarOvernemen());
    }
    if (form.leesPaginaWaarschuwingen) {
        TOrvVjStream waarschuwingen;
        waarschuwingen.LaadBytes(in.paginaWaarschuwingen);
        waarschuwingen.Begin();
        form.leesPaginaWaarschuwingen(waarschuwingen);
        if (Conversie && !NotitiesVorigJaarOvernemen() && form.wisPaginaWaarschuwingen) form.wisPaginaWaarschuwingen();
    }

    // From a cleared state, as a new return has it: what the stream does not
    // hold is never the previous return's.
    TOrvVjData& data = OrvVjData();
    data.Wis();
    for (const auto& [type, bytes] : in.blokken) data.ZetBlok(type, bytes);
    for (const auto& [jaar, rij] : in.rijen) data.ZetMiddelingsrij(jaar, rij);
    for (const auto& [persoon, jaar] : in.keuzes) data.ZetMiddelingKeuze(persoon, jaar);
}

int32_t BewaarMiddeling(int32_t aangifteDocumentID, int32_t vjDocumentID, const QString& soort,
                        const QString& bestandsnaam)
{
    TOrvVjStream stream;
    if (!stream.Opslaan()) throw ETavFout(stream.LaatsteFout());

    if (OpslagModus() == 0) {
        QString fout;
        if (!stream.BewaarInBestand(bestandsnaam, fout)) throw ETavFout(fout);
        return 0;
    }

    const TVjDocumentDiensten& d = DocumentDiensten();
    if (!d.getBlobtabelVanDocument || !d.getDocument || !d.bergDocumentUitStream)
        throw ETavFout(QStringLiteral("BewaarMiddeling: geen database beschikbaar"));
    const QString blobtabel = d.getBlobtabelVanDocument(aangifteDocumentID);
    const QByteArray bytes = stream.Bytes();

    TVjDocument doc;
    int32_t bestaand = vjDocumentID;
    if (bestaand == 0 && d.getSubDocumenten) {
        QList<TSubDocument> lijst;
        if (d.getSubDocumenten(aangifteDocumentID, soort, lijst) && !lijst.isEmpty()) bestaand = lijst.first().ID;
    }
    if (bestaand != 0 && d.getDocument(bestaand, doc)) {
        if (doc.SoortDocument != soort)
            throw ETavFout(QStringLiteral("Foutieve documentsoort in BewaarMiddeling: ") + doc.SoortDocument);
        if (d.isBeveiligdeDatabase && d.isBeveiligdeDatabase() &&
            !(d.heeftRechtOpDocumentgroep && d.heeftRechtOpDocumentgroep(doc.Blobtabel)))
            throw ETavFout(QStringLiteral("Geen recht op documentgroep ") +
                           (d.tabelNaarDocumentgroep ? d.tabelNaarDocumentgroep(doc.Blobtabel) : doc.Blobtabel));
        if (doc.Blobtabel != blobtabel && d.wijzigDocumentgroep) {
            d.wijzigDocumentgroep(doc.ID, blobtabel);
            doc.Blobtabel = blobtabel;
        }
    } else {
        doc = TVjDocument{};
        doc.Nieuw = true;
        doc.Blobtabel = blobtabel;
        doc.Omschrijving = PersoonNaam(pr::Aangever) + QStringLiteral(": Cijfers volgend jaar, middeling");
        doc.SoortDocument = soort;
    }
    doc.Bestandsnaam = bestandsnaam;
    d.bergDocumentUitStream(bytes, doc);

    // The document's ID goes into the declarant's input 6388; the document
    // is linked to the declarant's client and, while they are fiscal
    // partners, to the partner's.
    TOrvRekenData& reken = OrvRekenData();
    QByteArray invoer = reken.GeefBlok(orv::BlokInvoer);
    ZetInvoerInBlok(invoer, pr::Aangever, 6388, doc.ID);
    reken.ZetBlok(orv::BlokInvoer, invoer, false);
    const int32_t klantAangever = InvoerUitBlok(invoer, pr::Aangever, 6389);
    const int32_t klantPartner = InvoerUitBlok(invoer, pr::Partner, 6389);
    if (d.createKlantenDocumentenRec && klantAangever != 0)
        d.createKlantenDocumentenRec(klantAangever, doc.ID, QStringLiteral("A"));
    if (klantPartner != 0) {
        if (reken.Getal(orv::TRekenGetal::FiscalePartnerStatus) != 0) {
            if (d.createKlantenDocumentenRec) d.createKlantenDocumentenRec(klantPartner, doc.ID, QStringLiteral("E"));
        } else if (d.deleteKlantenDocumentenRec) {
            d.deleteKlantenDocumentenRec(klantPartner, doc.ID);
        }
    }
    return doc.ID;
}
