#include "annualaccounts/ondernemingsrecord.h"

void LeegOndernemingsrecord(ib::TRecordBytes& link)
{
    link.Wis();
    link.ZetByte(olr::Opslag, 1);
}

QString OndernemingNaam(const TOnderneming& onderneming)
{
    const QString naam = onderneming.Link.Tekst(olr::Naam, 40);
    return naam.isEmpty() ? QStringLiteral("(naam onderneming = [niet gevuld])") : naam;
}
