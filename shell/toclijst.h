#pragma once

// The table of contents of the main window: one record per section screen
// and per page, with the path that the navigation tree, the search, the
// breadcrumb path and the history use; and the page history back and
// forward.

#include "returndoc/tcode.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// A list of records: the copies it made itself (VoegToe) and references to
// records another list owns (Voeg).
class TTocList {
public:
    TTocList() = default;
    TTocList(const TTocList&) = delete;
    TTocList& operator=(const TTocList&) = delete;

    // Appends a copy, sets the caller's Zelf to the copy and returns its index.
    int VoegToe(TTocRec& rec);
    // Appends a reference to a record of another list.
    int Voeg(TTocRec* rec);
    void VoegVooraan(TTocRec* rec) { m_items.prepend(rec); }
    void Verwijder(int index) { m_items.removeAt(index); }
    void KapAf(int aantal);
    void Wis();

    TTocRec* GetTocRec(int index) const;
    int Count() const { return static_cast<int>(m_items.size()); }
    bool IsLeeg() const { return m_items.isEmpty(); }

private:
    QList<TTocRec*> m_items;
    std::vector<std::unique_ptr<TTocRec>> m_kopieen;
};

// The main window's table of contents with the current record, the level
// texts of the paths and the history.
class TTocNavigatie {
public:
    static constexpr int MaxHistorie = 25;
    static constexpr int MaxVooruit = 20;

    TTocList Toc;
    TTocList TocHistorie;
    TTocList TocVooruit;
    std::array<QString, 5> TocNiveauPaden;
    int HuidigeToc = -1;

    // Sets the sub-form index and the path of the record and appends it. The
    // level texts persist between calls: a page's path starts with the path
    // of the last record of each higher level added before it.
    void VoegTocRecToe(TTocRec* rec, int subFormIndex);

    // First record with the sub-form index, page index and item number; the
    // index where the search ended otherwise (the count).
    bool ZoekTocIndex(int subFormIndex, int paginaIndex, int& index, int itemNummer) const;
    // First record whose path contains the text (case-sensitive).
    bool ZoekTocRecOpSleutel(const QString& tekst, int& index) const;
    // First record whose code text contains the text.
    bool ZoekTocRec(const QString& tekst, int& index) const;
    QString GeefTocPad() const;

    // Puts the record in front of the history unless it is there already;
    // at most MaxHistorie records stay.
    void NoteerInHistorie(TTocRec* rec);
    // One step back: the newest record moves to the forward list, and the
    // record to show is the new newest one; nullptr with fewer than two.
    TTocRec* StapTerug();
    // One step forward: the newest record of the forward list, taken off it.
    TTocRec* StapVerder();
    void WisHistorie();
};
