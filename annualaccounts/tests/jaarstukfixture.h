#pragma once

// A clean state of the annual accounts for each test: the box table built,
// the data areas and the card store fresh, no enterprises, and every message
// of the error routine collected (confirmations answered with `antwoord`).

#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukdoostabel.h"
#include "annualaccounts/wbstream.h"
#include "calc/fiscal/jaarstuktotalen.h"
#include "foundation/errormessage.h"
#include "foundation/recordbytes.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/ondernemingen.h"

#include <QByteArray>
#include <QStringList>

#include <gtest/gtest.h>

class JaarstukTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetJaarstukGegevens();
        ResetJaarstukdata();
        ResetOndernemingen();
        ResetInvesteringsregister();
        ResetKaartenbak();
        WbStreamDiensten() = TWbStreamDiensten{};
        JaarstukDoostabel();
        MaakJaarstukKaarten();
        HerstelFoutRoutineDiensten();
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return antwoord;
        };
        LeegJaarstukGegevens();
        LeegJaarstukInvesteringen();
    }
    void TearDown() override
    {
        HerstelFoutRoutineDiensten();
        VrijJaarstukDoostabel();
        ResetJaarstukGegevens();
        ResetJaarstukdata();
        ResetOndernemingen();
    }

    QStringList meldingen;
    int antwoord = mr::OK;
};

// Hand-made stream bytes: type, length and payload of one block.
inline QByteArray Blok(int32_t type, const QByteArray& inhoud)
{
    QByteArray kop(8, '\0');
    ib::SchrijfInt32(kop.data(), type);
    ib::SchrijfInt32(kop.data() + 4, static_cast<int32_t>(inhoud.size()));
    return kop + inhoud;
}

// A short text written by hand into a payload.
inline void Tekst(QByteArray& b, int offset, const QByteArray& tekst)
{
    b[offset] = static_cast<char>(tekst.size());
    for (int i = 0; i < tekst.size(); ++i) b[offset + 1 + i] = tekst[i];
}

inline void Int32(QByteArray& b, int offset, int32_t w) { ib::SchrijfInt32(b.data() + offset, w); }

// The (type, length) of every block of a stream, in order.
inline QList<QPair<int32_t, int32_t>> Koppen(const QByteArray& s)
{
    QList<QPair<int32_t, int32_t>> koppen;
    for (qsizetype p = 0; p + 8 <= s.size();) {
        const int32_t type = ib::LeesInt32(s.constData() + p);
        const int32_t lengte = ib::LeesInt32(s.constData() + p + 4);
        koppen.append({type, lengte});
        p += 8 + lengte;
    }
    return koppen;
}
