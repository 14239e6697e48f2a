// The transfer file to the layout program.

#include "exportessai.h"

#include "schematic/transfert.h"

#include <QFileInfo>

using namespace exportessai;

namespace {

// Adds two helpers to ExportTest: one that reads a section of a transfer file and one that writes
// a document and reads it back.
class Transfert : public ExportTest
{
protected:
    /// The lines between the header ANom and the next header.
    static QStringList Section(const QStringList& ALignes, const QString& ANom)
    {
        // Headers are the name between two ¤ marks; if there is no such header, an empty list is
        // returned.
        const qsizetype debut = ALignes.indexOf(QStringLiteral("¤") + ANom + QStringLiteral("¤"));
        QStringList r;
        if (debut < 0)
            return r;
        // Stops at the next line that starts with ¤ or at the end of the list.
        for (qsizetype i = debut + 1; i < ALignes.size() && !ALignes[i].startsWith(u'¤'); ++i)
            r.append(ALignes[i]);
        return r;
    }
    QStringList Ecrire(TDoc& d)
    {
        const QString f = Chemin(QStringLiteral("essai.tra"));
        // EXPECT rather than ASSERT, because a helper that returns a value cannot use ASSERT; a
        // failed write then shows up as an empty or missing section.
        EXPECT_TRUE(CreerFichierTRA(d.S, f, Contexte()));
        QStringList l;
        EXPECT_TRUE(LireExport(f, l));
        return l;
    }
};

TEST_F(Transfert, CarteCommeReference)
{
    TDoc d;
    Carte(d);
    const QString f = Chemin(QStringLiteral("carte.tra"));
    ASSERT_TRUE(CreerFichierTRA(d.S, f, Contexte()));
    // The whole file is compared with the reference carte.tra.
    EXPECT_TRUE(CommeReference(f, QStringLiteral("carte.tra"), DossierSortie()));

    // The journal tells the nets, their pins, the merged gates and the
    // components with the footprint in use.
    const QStringList j = TextesJournal();
    for (const char* attendu :
         {"Création d' un fichier TRA ( Transfert vers Melkaris ) " /* + the path */, "Feuille concernée: 01",
          "1 - Recherche des liaisons", " Réseau n° 1", "Br. 1 de U1", "Br. 4 de U1", " Réseau n° 3",
          "2 - Nomenclature des symboles", "2a - Traitement des CI avec portes", "( Doublon: U1 )", "2b - Nomenclature",
          "U1, 74HC00, EMP_U1", "R1, 1k, EMP_R1", "Processus terminé avec succès", "Création du fichier:"}) {
        // Journal lines are matched by prefix after trimming, so the first entry matches even with
        // its path after it.
        const QString a = QString::fromUtf8(attendu).trimmed();
        EXPECT_TRUE(std::any_of(j.begin(), j.end(), [&](const QString& t) { return t.startsWith(a); }))
            << attendu << "\n"
            << j.join(u'\n').toStdString();
    }
    // The gate merge is logged only once for U1.
    EXPECT_EQ(j.count(QStringLiteral("( Doublon: U1 )")), 1);
    EXPECT_FALSE(j.contains(QStringLiteral("Br. 14 de U1")));
}

TEST_F(Transfert, SansLiaisonPasDeFichier)
{
    // Symbols alone, a bus alone, a zero-length wire alone: no connection.
    for (int cas = 0; cas < 3; ++cas) {
        TDoc d;
        Dipole(d, QStringLiteral("R1"), QStringLiteral("1k"), TPoint(0, 0), TPoint(1000, 0));
        if (cas == 1)
            d.Bus(TPoint(0, 5000), TPoint(9000, 5000));
        if (cas == 2)
            d.Fil(TPoint(0, 0), TPoint(0, 0));
        Essai.Page.EffacerTout();
        const QString f = Chemin(QStringLiteral("vide.tra"));
        EXPECT_FALSE(CreerFichierTRA(d.S, f, Contexte())) << cas;
        EXPECT_FALSE(QFileInfo::exists(f)) << cas;
        // A fatal error of the transfer's own, summed up.
        EXPECT_EQ(Essai.Erreurs.Nombre.Fatale, 1) << cas;
        const QStringList j = TextesJournal();
        EXPECT_TRUE(j.contains(QStringLiteral("1 - Erreur fatale n° 1 Aucune liaison dans ce schéma")))
            << cas << j.join(u'\n').toStdString();
        EXPECT_TRUE(LigneRouge(QStringLiteral("Le fichier TRA n'est donc pas créé."))) << cas;
        EXPECT_TRUE(j.contains(QStringLiteral("Bilan des erreurs & avertissements [ Création d' un fichier TRA ( "
                                              "Transfert vers Melkaris ) ]")))
            << cas << j.join(u'\n').toStdString();
        // The bus or wire stays in the document (one segment), while case 0 has none.
        EXPECT_EQ(d.S.ListF.Count(), cas == 0 ? 0 : 1) << "the document keeps its segments";
    }
}

TEST_F(Transfert, UnFilSansSymbole)
{
    TDoc d;
    d.Fil(TPoint(0, 0), TPoint(1000, 0));
    const QStringList l = Ecrire(d);
    EXPECT_TRUE(Section(l, QStringLiteral("#Reseaux")).isEmpty());
    // The wire counts as one net even though no pin is listed under #Reseaux.
    EXPECT_EQ(Section(l, QStringLiteral("#NombreReseaux")), QStringList{QStringLiteral("1·")});
    EXPECT_TRUE(Section(l, QStringLiteral("#Symbole")).isEmpty());
    EXPECT_EQ(Section(l, QStringLiteral("#NombreSymbole")), QStringList{QStringLiteral("0·")});
}

TEST_F(Transfert, ModeSimulationGardeSondesUEtConditions)
{
    // Outside mode 0 the voltage probe and the initial condition are
    // components; the current probe never is, and still joins its two wires.
    TDoc d;
    Carte(d);
    Essai.VRE.Mode = 1;
    const QStringList l = Ecrire(d);
    EXPECT_EQ(Section(l, QStringLiteral("#Reseaux")),
              (QStringList{QStringLiteral("1·U1·1·2·A·"), QStringLiteral("1·U1·4·0·A·"), QStringLiteral("2·U1·3·0·Y·"),
                           QStringLiteral("2·SU1·1·0·P·"), QStringLiteral("2·R1·1·0·A·"),
                           QStringLiteral("2·CI1·1·0·P·"), QStringLiteral("4·R1·2·0·B·")}));
    EXPECT_EQ(Section(l, QStringLiteral("#NombreSymbole")), QStringList{QStringLiteral("4·")});
    EXPECT_EQ(Essai.VRE.Mode, 1);
}

TEST_F(Transfert, EmpreintesCMSEtFeuilleUnique)
{
    // Only the transfer sheet counts; the parameters line tells the footprint
    // field in use.
    TDoc d;
    // The last argument is the sheet: R1 is on sheet 1 and R9 on sheet 0, and FActif = 1 keeps
    // only R1 and its wire.
    d.Fil(TPoint(0, 0), TPoint(1000, 0), 1);
    Dipole(d, QStringLiteral("R1"), QStringLiteral("1k"), TPoint(1000, 0), TPoint(2000, 0), 1);
    d.Fil(TPoint(0, 0), TPoint(1000, 0), 0);
    Dipole(d, QStringLiteral("R9"), QStringLiteral("1k"), TPoint(1000, 0), TPoint(2000, 0), 0);
    d.S.ParamT.FActif = 1;
    // With EmpCMS set, the journal lists the CMS footprint, CMS_R1, instead of EMP_R1.
    d.S.ParamT.EmpCMS = true;
    const QStringList l = Ecrire(d);
    EXPECT_EQ(Section(l, QStringLiteral("#Reseaux")), QStringList{QStringLiteral("1·R1·1·0·A·")});
    EXPECT_EQ(Section(l, QStringLiteral("#Symbole")),
              QStringList{QStringLiteral("R1·1k·EMP_R1·CMS_R1·1000·0·1·1·0·0·")});
    EXPECT_EQ(Section(l, QStringLiteral("#Parametre")), QStringList{QStringLiteral("1·1·")});
    EXPECT_TRUE(TextesJournal().contains(QStringLiteral("R1, 1k, CMS_R1")));
}

TEST_F(Transfert, FichierImpossibleAEcrire)
{
    TDoc d;
    d.Fil(TPoint(0, 0), TPoint(1000, 0));
    // The folder "absent" is never created, so the write fails with a single fatal error.
    EXPECT_FALSE(CreerFichierTRA(d.S, Chemin(QStringLiteral("absent/essai.tra")), Contexte()));
    EXPECT_EQ(Essai.Erreurs.Nombre.Fatale, 1);
    EXPECT_TRUE(LigneRouge(QStringLiteral("Le fichier TRA n'est donc pas créé.")));
}

}  // namespace
