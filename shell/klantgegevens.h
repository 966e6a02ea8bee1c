#pragma once

// The persons of the open return as clients of the database: after loading
// and after every person change the client data (names, BSN, birth date,
// address, office, tax office, partner link) are copied from the database
// into the return, and each person's client-year row of 2021 (send medium,
// handlers, plan month, foreign tax liability) is read into the return or
// made. A few fields of that row are kept in line with the return. A client
// merged into another since the return was saved gives way to the kept
// client, with one message. Every routine reports its own errors and never
// stops its caller.

#include <QString>

#include <functional>

class TStatusRegels;
struct TUitschatveldenRec;

// What these routines read of the main form.
struct TKlantGegevensDiensten {
    // Quiet mode: no questions, errors only logged.
    std::function<bool()> stil;
    // The open return is read-only.
    std::function<bool()> alleenLezen;
    // The name-and-address dialog is running.
    std::function<bool()> nawDialoogActief;
    // The open document and its previous-year document.
    std::function<qint32()> documentID;
    std::function<qint32()> vjDocumentID;
    // Keeps the person's partner link in line with the return.
    std::function<void(int persoon)> bijwerkenPartnerID;
};

class TKlantGegevens {
public:
    TKlantGegevens(TStatusRegels& status, TKlantGegevensDiensten diensten)
        : m_status(status), m_diensten(std::move(diensten))
    {
    }

    // The full refresh of both persons.
    void VerversKlantGegevens();
    void LaadKlantGegevens(int persoon);
    // Reads the person's client-year row into the return, or makes the row.
    void MaakUitstelSchattingRecord(int persoon);
    // Keeps the row's person index, medium and conversion mark in line with
    // the return, and stores it.
    void BijwerkenJaarrecord(int persoon, TUitschatveldenRec& rec);
    // The partner's row takes the declarant's plan month and handlers.
    void KopieerBehandelaars();
    // The client-year row's foreign-tax-liability answer follows the
    // calculation (a row claimed by someone is left alone).
    void BijwerkenBuitenlandseBelastingplicht();

private:
    bool Stil() const { return m_diensten.stil && m_diensten.stil(); }
    bool MetPartnerstatus() const;

    TStatusRegels& m_status;
    TKlantGegevensDiensten m_diensten;
};

// The mark of the client-year row that says its handlers were converted
// from last year ("j" converted, "a" checked by the program, "n" not).
QString& ConversieMerk(TUitschatveldenRec& rec);
