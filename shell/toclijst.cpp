/*
 * Holds the records of the table of contents and the user's way through them. A list keeps
 * pointers in display order and, separately, the copies it owns, so contents, history and forward
 * list can share records. Those records must outlive every list that refers to them. A shown page
 * is noted at the front of the history, and stepping back moves it to the forward list.
 */
#include "shell/toclijst.h"

int TTocList::VoegToe(TTocRec& rec)
{
    auto kopie = std::make_unique<TTocRec>(rec);
    kopie->Zelf = kopie.get();
    rec.Zelf = kopie.get();
    // The copy lives on the heap, so this pointer stays valid when the vector of owners grows.
    m_items.append(kopie.get());
    m_kopieen.push_back(std::move(kopie));
    return Count() - 1;
}

int TTocList::Voeg(TTocRec* rec)
{
    m_items.append(rec);
    return Count() - 1;
}

// Drops references from the end only; copies the list owns stay alive until Wis.
void TTocList::KapAf(int aantal)
{
    while (Count() > aantal) m_items.removeLast();
}

void TTocList::Wis()
{
    m_items.clear();
    m_kopieen.clear();
}

TTocRec* TTocList::GetTocRec(int index) const
{
    return index >= 0 && index < Count() ? m_items.at(index) : nullptr;
}

void TTocNavigatie::VoegTocRecToe(TTocRec* rec, int subFormIndex)
{
    rec->SubFormIndex = subFormIndex;
    // Level 1 "A" followed by level 2 "B" gives "\A\B". A record with a negative page index gets
    // an empty path, but its title still counts in the paths of later records.
    if (rec->Niveau >= 1 && rec->Niveau <= 5) {
        TocNiveauPaden[rec->Niveau - 1] = QStringLiteral("\\") + rec->Titel;
        QString pad;
        for (int n = 0; n < rec->Niveau; ++n) pad += TocNiveauPaden[n];
        rec->Pad = rec->PaginaIndex < 0 ? QString() : pad;
    }
    Toc.Voeg(rec);
}

bool TTocNavigatie::ZoekTocIndex(int subFormIndex, int paginaIndex, int& index, int itemNummer) const
{
    for (index = 0; index < Toc.Count(); ++index) {
        const TTocRec* r = Toc.GetTocRec(index);
        if (r->SubFormIndex == subFormIndex && r->PaginaIndex == paginaIndex && r->ItemNummer == itemNummer)
            return true;
    }
    return false;
}

bool TTocNavigatie::ZoekTocRecOpSleutel(const QString& tekst, int& index) const
{
    for (index = 0; index < Toc.Count(); ++index)
        if (Toc.GetTocRec(index)->Pad.contains(tekst)) return true;
    index = -1;
    return false;
}

bool TTocNavigatie::ZoekTocRec(const QString& tekst, int& index) const
{
    for (index = 0; index < Toc.Count(); ++index)
        if (Toc.GetTocRec(index)->CodeTekst.contains(tekst)) return true;
    index = -1;
    return false;
}

QString TTocNavigatie::GeefTocPad() const
{
    const TTocRec* r = Toc.GetTocRec(HuidigeToc);
    return r ? r->Pad : QString();
}

void TTocNavigatie::NoteerInHistorie(TTocRec* rec)
{
    // An empty history yields nullptr here, so the first record is simply added.
    if (TocHistorie.GetTocRec(0) == rec) return;
    TocHistorie.VoegVooraan(rec);
    TocHistorie.KapAf(MaxHistorie);
}

TTocRec* TTocNavigatie::StapTerug()
{
    if (TocHistorie.Count() < 2) return nullptr;
    TocVooruit.VoegVooraan(TocHistorie.GetTocRec(0));
    TocVooruit.KapAf(MaxVooruit);
    TocHistorie.Verwijder(0);
    return TocHistorie.GetTocRec(0);
}

TTocRec* TTocNavigatie::StapVerder()
{
    // The record is not put in the history here; nullptr means there is nothing ahead.
    TTocRec* rec = TocVooruit.GetTocRec(0);
    if (rec) TocVooruit.Verwijder(0);
    return rec;
}

void TTocNavigatie::WisHistorie()
{
    TocHistorie.Wis();
    TocVooruit.Wis();
}
