// A document's file written by someone else between the window's read or
// last write and its save: the program's own writes (another window of the
// program on the same file, Save As) are not someone else's, and a route
// whose save was declined goes no further.

#include "childessai.h"

#include "model/folio.h"
#include "schematic/commandesnetlist.h"

#include "schematic/exportessai.h"

#include "foundation_ui/executeurscripte.h"

#include <QFileInfo>

namespace {

QString Question(const QString& AFichier)
{
    return QStringLiteral("Le fichier ") + AFichier
           + QStringLiteral(" a été modifié par un autre programme depuis son ouverture. Le remplacer ?");
}

/// Someone else writes the file in place (other bytes, the same inode).
void EcrireAilleurs(const QString& AFichier)
{
    QFile f(AFichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_GT(f.write("ecrit ailleurs\r\n"), 0);
}

QByteArray Lire(const QString& AFichier)
{
    QFile f(AFichier);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SauverAutreProgramme : public ChildTest
{
protected:
    /// The questions about replacing AFichier asked since the last call.
    int Questions(const QString& AFichier)
    {
        int n = 0;
        for (const TDemandeMessage& m : Messages.Messages)
            n += m.Texte == Question(AFichier);
        Messages.Messages.clear();
        return n;
    }
};

TEST_F(SauverAutreProgramme, UneAutreFenetreDuProgrammeNEstPasUnAutreProgramme)
{
    // The user opened the document twice. Each window's save writes over
    // the other's without a question (as the program always did for its own
    // windows); what someone else writes afterwards is still asked about in
    // both.
    const QString doc = Chemin(QStringLiteral("deux.dv5"));
    EcrireDocument(doc);
    auto a = Creer(3, doc);
    auto b = Creer(3, doc);
    a->FichierSale();
    ASSERT_TRUE(a->MenuFichierSauver(true));
    b->FichierSale();
    ASSERT_TRUE(b->MenuFichierSauver(true));
    EXPECT_EQ(Questions(doc), 0);

    EcrireAilleurs(doc);
    for (TChild* c : {a.get(), b.get()}) {
        c->FichierSale();
        Messages.Reponses = {mrNo};
        EXPECT_FALSE(c->MenuFichierSauver(true));
        EXPECT_EQ(Questions(doc), 1);
    }
    EXPECT_EQ(Lire(doc), "ecrit ailleurs\r\n");
}

TEST_F(SauverAutreProgramme, SauverSousRetientLeFichierEcrit)
{
    // A new document saved as a file: what someone writes there afterwards
    // is asked about at the next save.
    const QString doc = Chemin(QStringLiteral("nouveau.dv5"));
    auto c = Creer(1, QStringLiteral("Schéma 1"));
    TExecuteurScripte executeur([&](QDialog& d) { ChoisirFichier(d, doc); });
    ASSERT_TRUE(c->MenuFichierSauver(true));
    c->FichierSale();
    ASSERT_TRUE(c->MenuFichierSauver(true));
    EXPECT_EQ(Questions(doc), 0);

    EcrireAilleurs(doc);
    c->FichierSale();
    Messages.Reponses = {mrNo};
    EXPECT_FALSE(c->MenuFichierSauver(true));
    EXPECT_EQ(Questions(doc), 1);
    EXPECT_EQ(Lire(doc), "ecrit ailleurs\r\n");
}

TEST_F(SauverAutreProgramme, UnDocumentInchangeResteMarqueModifieApresNon)
{
    // Saved with nothing changed: "Non" leaves a window whose document the
    // file no longer holds, and its close must ask.
    const QString doc = Chemin(QStringLiteral("inchange.dv5"));
    EcrireDocument(doc);
    auto c = Creer(3, doc);
    ASSERT_FALSE(c->Dirty);
    EcrireAilleurs(doc);
    Messages.Reponses = {mrNo};
    EXPECT_FALSE(c->MenuFichierSauver(true));
    EXPECT_EQ(Questions(doc), 1);
    EXPECT_TRUE(c->Dirty);
    EXPECT_TRUE(MDI.BoutonSauver);
}

TEST_F(SauverAutreProgramme, UneNetlistAttendQuandLeFichierEstGarde)
{
    // The netlist is written from the document after its save: after "Non"
    // it is not written at all; after "Oui" it is.
    const QString doc = Chemin(QStringLiteral("netlist.dv5"));
    {
        exportessai::TDoc d;
        exportessai::Diviseur(d);
        d.S.ListFo.Add(new TFolio(QStringLiteral("Feuille 1"), QStringLiteral("01"), 0, 0));
        d.S.FileName = doc;
        d.S.EcrireFichier();
    }
    // No text editor started on the netlist.
    Options.Cir.OuvrirEditeur = false;
    auto c = Creer(3, doc);
    const QString cir = NomFichierCIR(*c->Sch);
    c->FichierSale();
    EcrireAilleurs(doc);
    Messages.Reponses = {mrNo};
    c->MenuCreerFichierCIR();
    EXPECT_EQ(Questions(doc), 1);
    EXPECT_FALSE(QFileInfo::exists(cir));
    EXPECT_EQ(Lire(doc), "ecrit ailleurs\r\n");

    Messages.Reponses = {mrYes};
    c->MenuCreerFichierCIR();
    EXPECT_EQ(Questions(doc), 1);
    EXPECT_TRUE(QFileInfo::exists(cir));
}

}  // namespace
