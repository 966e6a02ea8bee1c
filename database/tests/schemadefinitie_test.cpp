// The schema text builders and the table catalogue as data.
#include "database/schemadefinitie.h"
#include "database/tabelcatalogus.h"
#include "foundation/tavfout.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// Pins down the exact SQL text of the schema builders, blanks included, and checks the table
// catalogue, all without a database connection. The builders return fragments that fit together: a
// key clause starts with a blank and can be handed to the CREATE TABLE builder as one of its
// elements. The later tests cover the mapping between logical and stored index names, the names
// that are refused, and the consistency of the catalogue with itself.
TEST(SchemaDefinitie, ConstraintClausesEnCreateTable)
{
    // Two blanks before the column list of a foreign key, none between the
    // referenced table and its bracket.
    EXPECT_EQ(MaakForeignKey("TavStatusCode", QStringList{"TaakCode"}, "TavTaakCode", QStringList{"Code"}),
              " CONSTRAINT FK_TavStatusCodeTaakCode FOREIGN KEY  (TaakCode) REFERENCES TavTaakCode(Code)");
    // With single names the referenced column can be left out and is then ID.
    EXPECT_EQ(MaakForeignKey("TavTaken", "AangifteID", "TavAangifte"),
              " CONSTRAINT FK_TavTakenAangifteID FOREIGN KEY  (AangifteID) REFERENCES TavAangifte(ID)");
    // The referenced list is cut to the length of the referencing list.
    EXPECT_EQ(MaakForeignKey("T", QStringList{"A"}, "R", QStringList{"X", "Y"}),
              " CONSTRAINT FK_TA FOREIGN KEY  (A) REFERENCES R(X)");
    // A referenced list that is too short cannot be cut to fit, so this throws.
    EXPECT_THROW(MaakForeignKey("T", QStringList{"A", "B"}, "R", QStringList{"X"}), ETavFout);

    EXPECT_EQ(MaakPrimaryKey("TavTaken", QStringList{"AangifteID", "TaakCode"}),
              " CONSTRAINT PK_TavTaken PRIMARY KEY (AangifteID, TaakCode)");
    EXPECT_EQ(MaakPrimaryKey("TavAangifte", "ID"), " CONSTRAINT PK_TavAangifte PRIMARY KEY (ID)");
    EXPECT_EQ(MaakUnique("TavVerzendInfo", QStringList{"BerichtGUID"}),
              " CONSTRAINT UQ_TavVerzendInfo UNIQUE(BerichtGUID)");
    EXPECT_EQ(MaakForeignKeyNaam("TavAangifte", QStringList{"HuidigeTaakCode"}), "FK_TavAangifteHuidigeTaakCode");

    // The type text brings its own blanks: " INTEGER " before " NOT NULL" gives two, while " TEXT
    // (50)" before " NULL" gives one.
    EXPECT_EQ(MaakKolomElement("Flag", " INTEGER ", true), "Flag INTEGER  NOT NULL");
    EXPECT_EQ(MaakKolomElement("Blobtabel", " TEXT (50)", false), "Blobtabel TEXT (50) NULL");
    EXPECT_EQ(MaakCreateTableTekst("T", QStringList{"A INTEGER  NULL", " CONSTRAINT PK_T PRIMARY KEY (A)"}),
              " CREATE TABLE T (A INTEGER  NULL, CONSTRAINT PK_T PRIMARY KEY (A))");
    EXPECT_EQ(MaakGrantTekst("TavAanslagCode", TTabelRechten::Select, "qx_user"),
              "GRANT SELECT ON TavAanslagCode to qx_user");
}

TEST(SchemaDefinitie, IndexNamenPerTabelUniek)
{
    // The logical name is built from the columns alone, so two tables can share one; the stored
    // name has to tell them apart.
    EXPECT_EQ(MaakIndexNaam(QStringList{"KlantID", "Jaar", "Periode"}), "IX_KlantIDJaarPeriode");

    // One index name on two tables gives two stored names, each mapped back.
    const QString a = FysiekeIndexNaam("IX_KlantID", "TavAantekening");
    const QString b = FysiekeIndexNaam("IX_KlantID", "TavPersonen");
    // Compared in lower case because PostgreSQL folds unquoted names, so names that differ only in
    // case would clash there.
    EXPECT_NE(a.toLower(), b.toLower());
    EXPECT_EQ(LogischeIndexNaam(a, "TavAantekening"), "IX_KlantID");
    // The result follows the case of the stored name that is passed in, not that of the original
    // logical name.
    EXPECT_EQ(LogischeIndexNaam(a.toLower(), "TavAantekening"), "ix_klantid");
    // A name that was not made for this table comes back unchanged.
    EXPECT_EQ(LogischeIndexNaam("IX_Vreemd", "TavAantekening"), "IX_Vreemd");

    // A name past 63 characters is shortened with a checksum and stays unique.
    const QString lang1 = FysiekeIndexNaam("IX_KlantIDJaarBelastingMiddelSubNummerEnNogVeelMeer", "TavSBAstatus");
    const QString lang2 = FysiekeIndexNaam("IX_KlantIDJaarBelastingMiddelSubNummerEnNogVeelMeer", "TavSBAstatus2");
    EXPECT_LE(lang1.size(), 63);
    EXPECT_NE(lang1, lang2);
}

TEST(SchemaDefinitie, NamenWordenGecontroleerd)
{
    EXPECT_NO_THROW(ControleerSchemaNaam("TavB_qx_dorop"));
    // Schema names become part of the SQL text and cannot be bound as parameters, so blanks,
    // separators, hyphens, quotes, a leading digit and an empty name are refused.
    for (const char* fout : {"", " Naam", "Naam;DROP TABLE x", "a-b", "1abc", "na\"am"})
        EXPECT_THROW(ControleerSchemaNaam(QString::fromLatin1(fout)), ETavFout) << fout;
}

TEST(TabelCatalogus, DertigEigenTabellenEnBasisTabellen)
{
    ASSERT_EQ(EigenTabellen().size(), 30u);
    // One set spans both groups, so a table listed in both, or twice with different case, is
    // caught.
    QSet<QString> namen;
    for (auto groep : {EigenTabellen(), BasisTabellen()})
        for (const TTabelDef& def : groep) {
            const QString naam = QString::fromLatin1(def.naam).toLower();
            EXPECT_FALSE(namen.contains(naam)) << def.naam;
            namen.insert(naam);
            // Every key and index names existing columns.
            QSet<QString> kolommen;
            for (const TTabelKolomDef& k : def.kolommen)
            {
                EXPECT_FALSE(kolommen.contains(QString::fromLatin1(k.naam))) << def.naam << "." << k.naam;
                kolommen.insert(QString::fromLatin1(k.naam));
            }
            // KolomLijst splits a text such as "AangifteID,TaakCode" into its column names. Only
            // the table's own side is checked here, not the referenced columns.
            for (const TConstraintDef& c : def.constraints)
                for (const QString& k : KolomLijst(c.kolommen))
                    EXPECT_TRUE(kolommen.contains(k)) << def.naam << " " << c.kolommen;
            for (const char* index : def.indexen)
                for (const QString& k : KolomLijst(index))
                    EXPECT_TRUE(kolommen.contains(k)) << def.naam << " " << index;
        }

    // A sample of rows.
    const TTabelDef* uitExtra = ZoekTabelDef("tavuitextrajaar");
    // The lower-case name has to find the table too. ASSERT stops the test on a null pointer
    // because the lines below dereference it.
    ASSERT_NE(uitExtra, nullptr);
    EXPECT_EQ(uitExtra->kolommen.size(), 80u);
    EXPECT_STREQ(uitExtra->kolommen.back().naam, "Motivering");
    EXPECT_EQ(uitExtra->kolommen.back().lengte, 150);

    const TTabelDef* verzend = ZoekTabelDef("TavVerzendInfo");
    ASSERT_NE(verzend, nullptr);
    EXPECT_EQ(verzend->kolommen.size(), 39u);
    EXPECT_EQ(verzend->indexen.size(), 5u);
    EXPECT_EQ(verzend->constraints.front().soort, TConstraintSoort::PrimaryKey);

    const TTabelDef* taken = ZoekTabelDef("TavTaken");
    ASSERT_NE(taken, nullptr);
    EXPECT_STREQ(taken->constraints[1].toevoeging, " ON DELETE CASCADE ");
    EXPECT_STREQ(taken->constraints[4].kolommen, "AangifteID,TaakCode");

    EXPECT_EQ(ZoekTabelDef("TavAanslagCode")->rechten, TTabelRechten::Select);
    EXPECT_EQ(RechtenTekst(ZoekTabelDef("TavNotitie")->rechten), "SELECT, INSERT, DELETE, UPDATE");
    EXPECT_EQ(RechtenTekst(ZoekTabelDef("TavBezwaar")->rechten), "SELECT, INSERT, UPDATE");
    EXPECT_EQ(ZoekTabelDef("TavUitSchatVelden")->kolommen.size(), 80u);
    // An unknown name gives a null pointer, not an exception.
    EXPECT_EQ(ZoekTabelDef("Onbekend"), nullptr);
}

}  // namespace
