#pragma once

// Functions and an operator in schema public that take the case-insensitive
// columns exactly (citext), as any login may make them on a PostgreSQL
// server where every login may still create in that schema. Each raises
// when it runs, so a statement that calls one fails with "geplante functie".

#include <QString>
#include <QStringList>

namespace ibtest {

inline QStringList GeplanteFuncties()
{
    const QString lichaam = QStringLiteral(" LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'geplante functie'; END $$");
    return {QStringLiteral("CREATE FUNCTION public.upper(public.citext) RETURNS text") + lichaam,
            QStringLiteral("CREATE FUNCTION public.lower(public.citext) RETURNS text") + lichaam,
            QStringLiteral("CREATE FUNCTION public.length(public.citext) RETURNS integer") + lichaam,
            QStringLiteral("CREATE FUNCTION public.geplant_plak(public.citext, text) RETURNS text") + lichaam,
            QStringLiteral("CREATE OPERATOR public.|| (LEFTARG = public.citext, RIGHTARG = text, "
                           "FUNCTION = public.geplant_plak)")};
}

}  // namespace ibtest
