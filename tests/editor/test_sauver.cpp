// Saving a document: the save command and its numbered backup copies, the
// question before saving over a ".bak" file, Save As through its file dialog
// (file types, the text-zone line form, replacing a file, the image-copy
// offer), the daily copy, read-only folders and failed writes, and a document
// that comes back byte for byte.

#include "childessai.h"

#include "editor/sauvegarde.h"
#include "foundation/fichiers.h"
#include "model/logodv.h"
#include "model/texte.h"
#include "model/zonetexte.h"
#include "support/dossiercourant.h"

#include "foundation/ui/messagesgui.h"
#include "foundation_ui/executeurscripte.h"
#include "support/echecsecriture.h"
#include "support/horlogefixe.h"
#include "support/sondeverrou.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <functional>
#include <limits>
#include <string_view>

namespace {

const QString CR = QStringLiteral("\r");

QByteArray Lire(const QString& AFichier)
{
    QFile f(AFichier);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// The entries of a folder, sorted, without "." and "..".
QStringList Contenu(const QString& ADossier)
{
    return QDir(ADossier).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

/// Chooses a file type of a file dialog (1-based, as the types are
/// numbered): with the mouse in the list of types, or with the arrow keys,
/// which pass through the types in between.
void ChoisirType(QDialog& d, int AIndex, bool AClavier = false)
{
    auto* types = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    if (AClavier) {
        types->setFocus();
        while (types->currentIndex() < AIndex - 1)
            QTest::keyClick(types, Qt::Key_Down);
        while (types->currentIndex() > AIndex - 1)
            QTest::keyClick(types, Qt::Key_Up);
    } else {
        types->showPopup();
        QAbstractItemView* liste = types->view();
        const QRect r = liste->visualRect(types->model()->index(AIndex - 1, 0));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
        EXPECT_FALSE(liste->isVisible());
    }
    EXPECT_EQ(types->currentIndex(), AIndex - 1);
    // Back to the name, as a click there would.
    if (auto* nom = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        nom->setFocus();
}

/// A folder that refuses new files while it lives.
class TLectureSeule
{
public:
    explicit TLectureSeule(const QString& ADossier) : FDossier(ADossier)
    {
        QFile::setPermissions(FDossier, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    ~TLectureSeule()
    {
        QFile::setPermissions(FDossier, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    TLectureSeule(const TLectureSeule&) = delete;
    TLectureSeule& operator=(const TLectureSeule&) = delete;

private:
    QString FDossier;
};

class Sauver : public ChildTest
{
protected:
    /// A folder made in the test's folder, with its trailing "/".
    QString Dossier(const QString& ANom) const
    {
        QDir().mkpath(Chemin(ANom));
        return Chemin(ANom) + u'/';
    }
    /// An existing document, opened in a window.
    std::unique_ptr<TChild> Ouvrir(const QString& ADoc)
    {
        EcrireDocument(ADoc);
        return Creer(3, ADoc);
    }
    /// A change the file shows: a text with its own mark.
    static void Modifier(TChild& c, const QString& AMarque)
    {
        c.Sch->ListT.Add(new TTexte(0, TPoint(1000, 1000), AMarque, QString(), 0, PoliceDefaut));
        c.FichierSale();
    }
    /// A text zone whose identifier only the current line form writes.
    static void AjouterZone(TChild& c)
    {
        auto* z = new TZoneTexte(0);
        z->Line = {QStringLiteral("ligne")};
        z->Attribut.Valeur = atInvisible_G;
        z->Attribut.ID = QStringLiteral("ZID42");
        c.Sch->ListZt.Add(z);
        c.FichierSale();
    }
    /// The messages shown since the last call, then forgets them.
    std::vector<TDemandeMessage> Montres()
    {
        auto m = std::move(Messages.Messages);
        Messages.Messages.clear();
        return m;
    }
};

// ---- the save command and the numbered copies ----

TEST_F(Sauver, SixSauvegardesDecalentLesCopies)
{
    struct Cas
    {
        const char* nom;
        bool autreDossier;
        QString dossierBak;  // as the settings give it
        bool dossierExiste;
    };
    const Cas cas[] = {
        {"beside the document", false, QString(), false},
        {"backup folder", true, QStringLiteral("bak"), true},
        {"backup folder without its separator", true, QStringLiteral("bak2"), true},
        {"missing backup folder", true, QStringLiteral("absent"), false},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const QString docs = Dossier(QStringLiteral("docs_%1").arg(k.dossierBak));
        const QString doc = docs + QStringLiteral("plan.dv5");
        QString copies = docs;
        if (!k.dossierBak.isEmpty()) {
            OptionDossier.DV_RepBak = Chemin(k.dossierBak) + (k.dossierBak == QStringLiteral("bak") ? "/" : "");
            if (k.dossierExiste)
                copies = Dossier(k.dossierBak);
        }
        Options.Bak.AutreDossier = k.autreDossier;
        Options.Bak.NbFichiers = 5;
        auto c = Ouvrir(doc);
        Montres();
        MDI.DerniersFichiers.clear();

        std::vector<QByteArray> sauves;
        for (int i = 1; i <= 6; ++i) {
            Modifier(*c, QStringLiteral("sauvegarde %1").arg(i));
            ASSERT_TRUE(c->MenuFichierSauver(false));
            sauves.push_back(Lire(doc));
            EXPECT_FALSE(c->Dirty);
            EXPECT_FALSE(MDI.BoutonSauver);
        }
        for (int k2 = 0; k2 <= 5; ++k2)
            EXPECT_EQ(Lire(copies + QStringLiteral("plan-%1-dv5.bak").arg(k2)), sauves[size_t(5 - k2)])
                << "copy " << k2;
        EXPECT_FALSE(QFileInfo::exists(copies + QStringLiteral("plan-6-dv5.bak")));
        if (copies != docs) {
            EXPECT_EQ(Contenu(docs), QStringList{QStringLiteral("plan.dv5")});
        }
        // The copies never join the recent lists.
        EXPECT_EQ(MDI.DerniersFichiers, std::vector<QString>(6, doc));
        EXPECT_EQ(c->Sch->FileName, doc);

        const auto m = Montres();
        if (k.autreDossier && !k.dossierExiste) {
            // At every save while the folder is missing.
            ASSERT_EQ(m.size(), 6u);
            EXPECT_EQ(m[0].Texte, QStringLiteral("Option / Sauvegarde: Créer plusieurs fichiers de sauvegarde BAK: \r\r"
                                                 "Le dossier de sauvegarde défini dans les options n'existe pas.\r( ")
                                      + OptionDossier.DV_RepBak
                                      + QStringLiteral(" )\r\rLa sauvegarde est donc réalisée dans le dossier\r"
                                                       "du fichier actuellement en cours d'édition: \r")
                                      + docs);
            EXPECT_EQ(m[0].Kind, mtWarning);
            EXPECT_EQ(m[0].Buttons, mbOK);
        } else {
            EXPECT_TRUE(m.empty()) << m[0].Texte.toStdString();
        }
    }
}

TEST_F(Sauver, NombreDeCopiesEtOptionDesactivee)
{
    struct Cas
    {
        bool creer;
        int nombre;
        QStringList attendus;
    };
    const Cas cas[] = {
        {true, 2, {"plan-0-dv5.bak", "plan-1-dv5.bak", "plan-2-dv5.bak", "plan.dv5"}},
        {true, 0, {"plan-0-dv5.bak", "plan.dv5"}},
        {true, -3, {"plan-0-dv5.bak", "plan.dv5"}},
        // Without numbered copies the newest copy is still kept.
        {false, 5, {"plan-0-dv5.bak", "plan.dv5"}},
    };
    int i = 0;
    for (const Cas& k : cas) {
        SCOPED_TRACE(i);
        const QString docs = Dossier(QStringLiteral("d%1").arg(i++));
        Options.Bak.Plusieurs = k.creer;
        Options.Bak.NbFichiers = k.nombre;
        auto c = Ouvrir(docs + QStringLiteral("plan.dv5"));
        for (int s = 0; s < 5; ++s) {
            Modifier(*c, QStringLiteral("s%1").arg(s));
            ASSERT_TRUE(c->MenuFichierSauver(false));
        }
        EXPECT_EQ(Contenu(docs), k.attendus);
        EXPECT_EQ(Lire(docs + QStringLiteral("plan-0-dv5.bak")), Lire(docs + QStringLiteral("plan.dv5")));
    }
}

TEST_F(Sauver, DecalageDesCopies)
{
    // Each copy moves up one place, gaps included; names the shift does not
    // write stay; a huge setting costs no more than the copies there are.
    struct Cas
    {
        const char* nom;
        QStringList avant;  // files, each holding its own name
        int nombre;
        std::map<QString, QString> apres;  // file -> the name it held before
    };
    const Cas cas[] = {
        {"gap",
         {"plan-0-dv5.bak", "plan-3-dv5.bak"},
         5,
         {{"plan-1-dv5.bak", "plan-0-dv5.bak"}, {"plan-4-dv5.bak", "plan-3-dv5.bak"}}},
        {"last one replaced",
         {"plan-0-dv5.bak", "plan-1-dv5.bak", "plan-2-dv5.bak"},
         2,
         {{"plan-1-dv5.bak", "plan-0-dv5.bak"}, {"plan-2-dv5.bak", "plan-1-dv5.bak"}}},
        {"huge setting", {"plan-0-dv5.bak"}, std::numeric_limits<int>::max(), {{"plan-1-dv5.bak", "plan-0-dv5.bak"}}},
        {"other names",
         {"plan-03-dv5.bak", "plan-+1-dv5.bak", "plan-1-dm5.bak", "autre-0-dv5.bak"},
         5,
         {{"plan-03-dv5.bak", "plan-03-dv5.bak"},
          {"plan-+1-dv5.bak", "plan-+1-dv5.bak"},
          {"plan-1-dm5.bak", "plan-1-dm5.bak"},
          {"autre-0-dv5.bak", "autre-0-dv5.bak"}}},
    };
    int i = 0;
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const QString docs = Dossier(QStringLiteral("decalage%1").arg(i++));
        for (const QString& nom : k.avant) {
            QFile f(docs + nom);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(nom.toUtf8());
        }
        CreerFichiersBak(docs + QStringLiteral("plan.dv5"), QStringLiteral("dv5"), QString(), k.nombre, false, {});
        QStringList attendus;
        for (const auto& [fichier, contenu] : k.apres) {
            attendus << fichier;
            EXPECT_EQ(Lire(docs + fichier), contenu.toUtf8()) << fichier.toStdString();
        }
        attendus.sort();
        EXPECT_EQ(Contenu(docs), attendus);
    }
    EXPECT_TRUE(Messages.Messages.empty());
}

/// The text of a document (its own texts, then the title block of sheet 0)
/// that shows the field of code ACode.
TTexte* TexteDuChamp(TSchema& s, int ACode)
{
    for (int i = 0; i < s.ListT.Count(); ++i)
        if (s.ListT.Texte(i)->IndexChamp == ACode)
            return s.ListT.Texte(i);
    TListTexte& cartouche = s.ListFo.Folio(0)->LCartoucheTex;
    for (int i = 0; i < cartouche.Count(); ++i)
        if (cartouche.Texte(i)->IndexChamp == ACode)
            return cartouche.Texte(i);
    ADD_FAILURE() << "no text shows the field " << ACode;
    return nullptr;
}

TEST_F(Sauver, UneSauvegardeSansChangementGardeLesCopies)
{
    // Four copies from four saves, then one more save. What a save writes
    // whatever the user did is no change: the copies stay as they are, copy
    // 0 too, and the document is written. Anything else is one, however
    // small, and so is a copy 0 that is missing or that another program
    // wrote: the copies shift and copy 0 is the document. Each change goes
    // through the document's own writer, so that the fields left out are
    // those the writer puts where the comparison looks: the document's texts
    // and its title block show today's date in three forms (codes 7, 8, 9),
    // the time (10), the working time (17) and the sheet's name (6), as a
    // print refreshed them.
    THorlogeFixe horloge{QDateTime()};
    const QDateTime debut(QDate(2021, 3, 5), QTime(8, 0));
    struct Cas
    {
        const char* nom;
        std::function<void(TSchema&)> changer;
        bool change;
        std::function<void(const QString&)> copie0 = {};
    };
    const Cas cas[] = {
        {"nothing", [](TSchema&) {}, false},
        {"a sheet's view and its history",
         [](TSchema& s) {
             s.ListFo.Folio(1)->DecalerVue(TVue{120, 340, 2.5});
         },
         false},
        {"the active sheet", [](TSchema& s) { s.Dive.FActif = 1; }, false},
        {"the working time", [](TSchema& s) { s.Compteur.Compteur += 3600; }, false},
        {"the rule check passed, on the active sheet",
         [](TSchema& s) {
             s.ParamT.VerifOK = true;
             s.ParamT.FActif = 1;
         },
         false},
        {"the time and the working time shown",
         [](TSchema& s) {
             TexteDuChamp(s, 10)->Text[0] = QStringLiteral("17h42");
             TexteDuChamp(s, 17)->Text[0] = QStringLiteral("12 h");
         },
         false},
        {"today's date shown, the next day",
         [](TSchema& s) { TexteDuChamp(s, 7)->Text[0] = QStringLiteral("06/03/2021"); }, false},
        {"the month shown, the next month", [](TSchema& s) { TexteDuChamp(s, 8)->Text[0] = QStringLiteral("04/2021"); },
         false},
        {"the year shown, the next year", [](TSchema& s) { TexteDuChamp(s, 9)->Text[0] = QStringLiteral("2022"); },
         false},
        {"a print a year and a day later",
         [&](TSchema& s) {
             horloge.Quand = debut.addDays(366).addSecs(3600);
             s.ActualiserTexteChamp();
         },
         false},
        {"a text added",
         [](TSchema& s) {
             s.ListT.Add(new TTexte(0, TPoint(1000, 1000), QStringLiteral("x"), QString(), 0, PoliceDefaut));
         },
         true},
        {"the origin", [](TSchema& s) { s.Dive.Origine = TPoint(500, 600); }, true},
        {"the transfer on a set of sheets", [](TSchema& s) { s.ParamT.FUnique = false; }, true},
        {"the SMD footprints of the transfer", [](TSchema& s) { s.ParamT.EmpCMS = !s.ParamT.EmpCMS; }, true},
        {"the text showing the time moved", [](TSchema& s) { TexteDuChamp(s, 10)->Pos.X += 100; }, true},
        {"the working time shown in another font", [](TSchema& s) { TexteDuChamp(s, 17)->Police.Haut += 10; }, true},
        {"the sheet's name shown", [](TSchema& s) { TexteDuChamp(s, 6)->Text[0] = QStringLiteral("Autre"); }, true},
        {"a sheet's lock", [](TSchema& s) { s.ListFo.Folio(1)->Verrou.Deplacer.Texte = true; }, true},
        {"copy 0 missing", [](TSchema&) {}, true, [](const QString& c) { QFile::remove(c); }},
        {"copy 0 written by another program", [](TSchema&) {}, true,
         [](const QString& c) {
             QFile f(c);
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write("\r\n");
         }},
    };
    int i = 0;
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const QString docs = Dossier(QStringLiteral("inchange%1").arg(i++));
        const QString doc = docs + QStringLiteral("plan.dv5");
        horloge.Quand = debut;
        auto c = Ouvrir(doc);
        {
            for (const int code : {10, 7}) {
                auto* t = new TTexte(0, TPoint(5000, 5000 + code), QString(), QString(), 0, PoliceDefaut);
                t->IndexChamp = code;
                c->Sch->ListT.Add(t);
            }
            TListTexte& cartouche = c->Sch->ListFo.Folio(0)->LCartoucheTex;
            for (const int code : {17, 6, 8, 9}) {
                auto* t = new TTexte(0, TPoint(15000, 2000 + code), QString(), QString(), 0, PoliceDefaut);
                t->IndexChamp = code;
                cartouche.Add(t);
            }
            c->Sch->ActualiserTexteChamp();
        }
        for (int s = 0; s < 4; ++s) {
            Modifier(*c, QStringLiteral("s%1").arg(s));
            ASSERT_TRUE(c->MenuFichierSauver(false));
        }
        const QString copie0 = docs + QStringLiteral("plan-0-dv5.bak");
        if (k.copie0)
            k.copie0(copie0);
        std::array<QByteArray, 4> avant;
        for (int n = 0; n < 4; ++n)
            avant[size_t(n)] = Lire(docs + QStringLiteral("plan-%1-dv5.bak").arg(n));
        const QByteArray document = Lire(doc);

        k.changer(*c->Sch);
        c->FichierSale();
        ASSERT_TRUE(c->MenuFichierSauver(false));
        EXPECT_FALSE(c->Dirty);
        if (k.change) {
            EXPECT_EQ(Lire(copie0), Lire(doc));
            // A missing copy 0 leaves no copy 1.
            for (int n = 0; n < 4; ++n)
                EXPECT_EQ(Lire(docs + QStringLiteral("plan-%1-dv5.bak").arg(n + 1)), avant[size_t(n)]) << n;
        } else {
            for (int n = 0; n < 4; ++n)
                EXPECT_EQ(Lire(docs + QStringLiteral("plan-%1-dv5.bak").arg(n)), avant[size_t(n)]) << n;
            EXPECT_FALSE(QFileInfo::exists(docs + QStringLiteral("plan-4-dv5.bak")));
            // Written all the same, with what it holds now.
            if (std::string_view(k.nom) != "nothing") {
                EXPECT_NE(Lire(doc), document);
            }
        }
        EXPECT_TRUE(Montres().empty());
    }
}

TEST_F(Sauver, SansChangementSelonLesOptions)
{
    // Without numbered copies or with none to keep, copy 0 stays as it is
    // on a save without change and follows the document after a change.
    // With the backup folder missing, the copies beside the document stay
    // too, and the warning comes at every save as always.
    struct Cas
    {
        const char* nom;
        bool plusieurs;
        int nombre;
        bool dossierAbsent;
    };
    const Cas cas[] = {
        {"numbered copies off", false, 5, false},
        {"no numbered copy", true, 0, false},
        {"missing backup folder", true, 5, true},
    };
    int i = 0;
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const QString docs = Dossier(QStringLiteral("options%1").arg(i++));
        const QString doc = docs + QStringLiteral("plan.dv5");
        Options.Bak.Plusieurs = k.plusieurs;
        Options.Bak.NbFichiers = k.nombre;
        Options.Bak.AutreDossier = k.dossierAbsent;
        OptionDossier.DV_RepBak = Chemin(QStringLiteral("absent/"));
        auto c = Ouvrir(doc);
        for (int s = 0; s < 2; ++s) {
            Modifier(*c, QStringLiteral("s%1").arg(s));
            ASSERT_TRUE(c->MenuFichierSauver(false));
        }
        Montres();
        const QStringList fichiers = Contenu(docs);
        const QByteArray copie0 = Lire(docs + QStringLiteral("plan-0-dv5.bak"));

        c->Sch->Compteur.Compteur += 60;
        c->FichierSale();
        ASSERT_TRUE(c->MenuFichierSauver(false));
        EXPECT_EQ(Contenu(docs), fichiers);
        EXPECT_EQ(Lire(docs + QStringLiteral("plan-0-dv5.bak")), copie0);
        EXPECT_NE(Lire(doc), copie0);
        auto m = Montres();
        EXPECT_EQ(m.size(), k.dossierAbsent ? 1u : 0u);
        if (k.dossierAbsent && !m.empty()) {
            EXPECT_TRUE(m[0].Texte.startsWith(QStringLiteral("Option / Sauvegarde: Créer plusieurs fichiers")))
                << m[0].Texte.toStdString();
        }

        Modifier(*c, QStringLiteral("changé"));
        ASSERT_TRUE(c->MenuFichierSauver(false));
        EXPECT_EQ(Lire(docs + QStringLiteral("plan-0-dv5.bak")), Lire(doc));
        EXPECT_EQ(Montres().size(), k.dossierAbsent ? 1u : 0u);
    }
}

TEST_F(Sauver, QuestionAvantDeSauverUnFichierBak)
{
    const QString question = QStringLiteral(
        "Vous sauvegardez un fichier de sauvegarde BAK.\r\rIl est conseillé de ne pas modifier ce fichier BAK "
        "initial\ret de sauvegarder vos modifications dans un autre fichier.\r( Menu Fichier - Sauvegarder sous )"
        "\r\rPoursuivre  ?");
    const QDateTime ancienne(QDate(2020, 1, 2), QTime(3, 4, 5));
    for (const QString& nom : {QStringLiteral("plan-1-dv5.bak"), QStringLiteral("PLAN.BAK"), QStringLiteral("p.Bak")}) {
        SCOPED_TRACE(nom.toStdString());
        const QString docs = Dossier(nom + QStringLiteral("_d"));
        const QString doc = docs + nom;
        auto c = Ouvrir(doc);
        {
            QFile f(doc);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(ancienne, QFileDevice::FileModificationTime));
        }
        const QByteArray avant = Lire(doc);
        Modifier(*c, QStringLiteral("changé"));
        Montres();

        Messages.Reponses = {mrNo};
        EXPECT_FALSE(c->MenuFichierSauver(false));
        auto m = Montres();
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].Texte, question);
        EXPECT_EQ(m[0].Kind, mtConfirmation);
        EXPECT_EQ(m[0].Buttons, mbYesNo);
        EXPECT_EQ(Lire(doc), avant);
        EXPECT_EQ(QFileInfo(doc).lastModified(), ancienne);
        EXPECT_EQ(Contenu(docs), QStringList{nom});
        EXPECT_TRUE(c->Dirty);

        Messages.Reponses = {mrYes};
        EXPECT_TRUE(c->MenuFichierSauver(false));
        EXPECT_NE(Lire(doc), avant);
        EXPECT_FALSE(c->Dirty);
    }
}

// ---- Save As ----

TEST_F(Sauver, SauverSousAnnulePourUnNouveauDocumentNEcritRien)
{
    const QString courant = Dossier(QStringLiteral("courant"));
    OptionDossier.DV_RepSch = Dossier(QStringLiteral("schemas"));
    TDossierCourant dansCourant(courant);
    auto c = Creer(1, QStringLiteral("Schéma 1"));
    Modifier(*c, QStringLiteral("travail"));
    TExecuteurScripte executeur([](QDialog& d) { d.reject(); });

    EXPECT_FALSE(c->MenuFichierSauver(true));
    EXPECT_EQ(executeur.NbDialogues, 1);
    EXPECT_TRUE(Contenu(courant).isEmpty()) << Contenu(courant).join(u' ').toStdString();
    EXPECT_TRUE(Contenu(OptionDossier.DV_RepSch).isEmpty());
    EXPECT_TRUE(c->Dirty);
    EXPECT_TRUE(MDI.BoutonSauver);
    EXPECT_TRUE(c->GetNewFile());
    EXPECT_EQ(c->Sch->FileName, QStringLiteral("Schéma 1"));
    EXPECT_TRUE(MDI.DerniersFichiers.empty());

    // Nor does a daily copy of it when the window closes.
    Options.Bak.CopieJour = true;
    Messages.Reponses = {mrNo};
    EXPECT_EQ(c->Fermer(), caFree);
    EXPECT_TRUE(Contenu(courant).isEmpty());
}

TEST_F(Sauver, SauverSousDUnNouveauDocumentEcritLuiPuisSaCopie)
{
    OptionDossier.DV_RepSch = Dossier(QStringLiteral("schemas"));
    auto c = Creer(1, QStringLiteral("Schéma 1"));
    Modifier(*c, QStringLiteral("travail"));
    TExecuteurScripte executeur([&](QDialog& d) {
        auto& fd = dynamic_cast<QFileDialog&>(d);
        EXPECT_EQ(fd.objectName(), QStringLiteral("siSaveDialog"));
        EXPECT_EQ(QDir(fd.directory()).absolutePath() + u'/', OptionDossier.DV_RepSch);
        EXPECT_EQ(fd.nameFilters(), QStringList({"Schéma Dravolin DV5 (*.dv5)", "Modèle Dravolin DM5 (*.dm5)",
                                                 "Schéma Dravolin ( Version 5.0 à 7.3 ) DV5 (*.dv5)",
                                                 "Modèle Dravolin ( Version 5.0 à 7.3 ) DM5 (*.dm5)"}));
        ChoisirFichier(d, QStringLiteral("nouveau"));
    });

    EXPECT_TRUE(c->MenuFichierSauver(true));
    const QString doc = OptionDossier.DV_RepSch + QStringLiteral("nouveau.dv5");
    EXPECT_EQ(c->Sch->FileName, doc);
    EXPECT_EQ(c->windowTitle(), doc);
    EXPECT_FALSE(c->GetNewFile());
    EXPECT_FALSE(c->Dirty);
    EXPECT_EQ(Contenu(OptionDossier.DV_RepSch), QStringList({"nouveau-0-dv5.bak", "nouveau.dv5"}));
    EXPECT_EQ(Lire(OptionDossier.DV_RepSch + QStringLiteral("nouveau-0-dv5.bak")), Lire(doc));
    EXPECT_EQ(MDI.DerniersFichiers, std::vector<QString>{doc});
    EXPECT_EQ(MDI.DerniersDossiers, std::vector<QString>{OptionDossier.DV_RepSch});
}

TEST_F(Sauver, TypesDeFichierEtFormeDesZonesDeTexte)
{
    // The line form chosen by one Save As holds for the later saves of every
    // window, until another Save As changes it.
    struct Cas
    {
        int type;
        bool clavier;
        const char* nom;
        const char* fichier;
        bool formeActuelle;
    };
    const Cas cas[] = {
        // The older types keep the extension in use.
        {4, false, "d", "d.dv5", false},
        {1, false, "a", "a.dv5", true},
        {3, false, "c", "c.dv5", false},
        {2, false, "b", "b.dm5", true},
        // The keys pass through the second type, which sets "dm5".
        {4, true, "e", "e.dm5", false},
    };
    const QString docs = Dossier(QStringLiteral("docs"));
    auto a = Ouvrir(docs + QStringLiteral("a0.dv5"));
    AjouterZone(*a);
    const QString autre = docs + QStringLiteral("autre.dv5");
    auto b = Ouvrir(autre);
    AjouterZone(*b);
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        TExecuteurScripte executeur([&](QDialog& d) {
            ChoisirType(d, k.type, k.clavier);
            ChoisirFichier(d, docs + QLatin1String(k.nom));
        });
        EXPECT_TRUE(a->MenuFichierSauverSous());
        const QString fichier = docs + QLatin1String(k.fichier);
        EXPECT_EQ(a->Sch->FileName, fichier);
        EXPECT_EQ(FormeLigneZoneTexte, k.formeActuelle ? 1 : 0);
        EXPECT_EQ(Lire(fichier).contains("ZID42"), k.formeActuelle);
        // The other window's next save.
        b->FichierSale();
        ASSERT_TRUE(b->MenuFichierSauver(false));
        EXPECT_EQ(Lire(autre).contains("ZID42"), k.formeActuelle);
    }
}

TEST_F(Sauver, UnModeleProposeLeDossierEtLeTypeDesModeles)
{
    OptionDossier.DV_RepMod = Dossier(QStringLiteral("modeles"));
    auto c = Creer(4, QStringLiteral("Modèle 1"));
    TExecuteurScripte executeur([&](QDialog& d) {
        auto& fd = dynamic_cast<QFileDialog&>(d);
        EXPECT_EQ(QDir(fd.directory()).absolutePath() + u'/', OptionDossier.DV_RepMod);
        EXPECT_EQ(fd.selectedNameFilter(), QStringLiteral("Modèle Dravolin DM5 (*.dm5)"));
        ChoisirFichier(d, QStringLiteral("gabarit"));
    });
    EXPECT_TRUE(c->MenuFichierSauver(true));
    EXPECT_TRUE(QFileInfo(OptionDossier.DV_RepMod + QStringLiteral("gabarit.dm5")).isFile());
    EXPECT_EQ(c->GetTypeDuFichier(), tfModele);
}

TEST_F(Sauver, RemplacerUnFichierExistantSeDemande)
{
    const QString docs = Dossier(QStringLiteral("docs"));
    const QString existant = docs + QStringLiteral("existant.dv5");
    EcrireDocument(existant, 1);
    const QByteArray avant = Lire(existant);
    auto c = Ouvrir(docs + QStringLiteral("plan.dv5"));
    Montres();
    const QString autre = docs + QStringLiteral("autre.dv5");
    // No goes back to the dialog, where another name is chosen.
    Messages.Reponses = {mrNo};
    TExecuteurScripte executeur([&, n = 0](QDialog& d) mutable { ChoisirFichier(d, n++ == 0 ? existant : autre); });
    EXPECT_TRUE(c->MenuFichierSauverSous());
    EXPECT_EQ(executeur.NbDialogues, 2);
    const auto m = Montres();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].Texte, existant + QStringLiteral(" existe déjà.\rVoulez-vous le remplacer ?"));
    EXPECT_EQ(Lire(existant), avant);
    EXPECT_EQ(c->Sch->FileName, autre);
    EXPECT_TRUE(QFileInfo(autre).isFile());

    // Yes replaces it.
    Messages.Reponses = {mrYes};
    TExecuteurScripte remplacer([&](QDialog& d) { ChoisirFichier(d, existant); });
    EXPECT_TRUE(c->MenuFichierSauverSous());
    EXPECT_EQ(Lire(existant), Lire(autre));
}

TEST_F(Sauver, CopieDesImagesApresSauverSous)
{
    struct Cas
    {
        const char* nom;
        const char* dossier;  // where Save As goes, in the test's folder
        bool nouveau;
        bool offre;
        TModalResult reponse;
    };
    const Cas cas[] = {
        {"other folder, yes", "ailleurs_oui", false, true, mrYes},
        {"other folder, no", "ailleurs_non", false, true, mrNo},
        {"same folder", "Plans", false, false, mrYes},
        {"same folder, other case", "PLANS", false, false, mrYes},
        {"new document", "neuf", true, false, mrYes},
    };
    const QString plans = Dossier(QStringLiteral("Plans"));
    // A name in its own case: the copy keeps it.
    const QString image = plans + QStringLiteral("Logo.PNG");
    QImage(8, 8, QImage::Format_RGB32).save(image, "PNG");
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const QString cible = Dossier(QLatin1String(k.dossier));
        std::unique_ptr<TChild> c;
        if (k.nouveau) {
            c = Creer(1, QStringLiteral("Schéma 1"));
        } else {
            c = Ouvrir(plans + QStringLiteral("plan.dv5"));
        }
        // Twice the same file: one file to copy.
        c->Sch->ListLo.Add(new TLogoDV(1000, 1000, image, 0));
        c->Sch->ListLo.Add(new TLogoDV(2000, 1000, image, 0));
        Montres();
        Messages.Reponses = {k.reponse};
        TExecuteurScripte executeur([&](QDialog& d) { ChoisirFichier(d, cible + QStringLiteral("copie.dv5")); });
        EXPECT_TRUE(c->MenuFichierSauverSous());
        const auto m = Montres();
        if (!k.offre) {
            EXPECT_TRUE(m.empty());
            continue;
        }
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].Texte, QStringLiteral("Ce schéma comporte des images: \r - Nombre d'images: 2\r - Nombre de "
                                             "fichier images: 1\r\rCopier également les fichiers images, dans le "
                                             "nouveau dossier ?\r( ")
                                  + cible
                                  + QStringLiteral(" )\r\rRappel: Le Gestionnaire de liens (Menu Optimisation) "
                                                   "permet\régalement la gestion des liens et des fichiers images."));
        EXPECT_EQ(m[0].Kind, mtConfirmation);
        EXPECT_EQ(m[0].Buttons, mbYesNo);
        EXPECT_EQ(QFileInfo(cible + QStringLiteral("Logo.PNG")).isFile(), k.reponse == mrYes);
        // The document still points at its images where they were.
        EXPECT_EQ(c->Sch->ListLo.LogoDV(0)->Fichier, image);
    }
}

// ---- the daily copy ----

TEST_F(Sauver, CopieDuJour)
{
    THorlogeFixe horloge(QDateTime(QDate(2021, 3, 5), QTime(14, 7, 9)));
    struct Cas
    {
        QString format;
        QString nom;
    };
    const Cas cas[] = {
        {QStringLiteral("dd/mm/yyyy"), QStringLiteral("Plan - Sauvegarde 05-03-2021.dv5")},
        {QStringLiteral("yyyy\\mm\\dd"), QStringLiteral("Plan - Sauvegarde 2021-03-05.dv5")},
        // Separators in quoted text would leave the folder too.
        {QStringLiteral("dd'/../'mm hh'h'nn"), QStringLiteral("Plan - Sauvegarde 05-..-03 14h07.dv5")},
    };
    int i = 0;
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.format.toStdString());
        OptionDossier.FormatDate = k.format;
        const QString docs = Dossier(QStringLiteral("jour%1").arg(i++));
        auto c = Ouvrir(docs + QStringLiteral("Plan.dv5"));
        Modifier(*c, QStringLiteral("pas encore sauvé"));
        MDI.DerniersFichiers.clear();
        c->SauverFichierBakJour();
        EXPECT_EQ(Contenu(docs), QStringList({k.nom, QStringLiteral("Plan.dv5")}));
        EXPECT_TRUE(Lire(docs + k.nom).contains("pas encore sauv"));
        // A copy leaves the document as it was: modified, under its own name.
        EXPECT_TRUE(c->Dirty);
        EXPECT_TRUE(MDI.BoutonSauver);
        EXPECT_EQ(c->Sch->FileName, docs + QStringLiteral("Plan.dv5"));
        EXPECT_TRUE(MDI.DerniersFichiers.empty());
    }
}

TEST_F(Sauver, CopieDuJourDansLeDossierDeSauvegarde)
{
    THorlogeFixe horloge(QDateTime(QDate(2021, 3, 5), QTime(9, 0)));
    OptionDossier.FormatDate = QStringLiteral("dd/mm/yyyy");
    Options.Bak.AutreDossier = true;
    const QString docs = Dossier(QStringLiteral("docs"));
    auto c = Ouvrir(docs + QStringLiteral("Plan.dv5"));
    const QString nom = QStringLiteral("Plan - Sauvegarde 05-03-2021.dv5");

    OptionDossier.DV_RepBak = Dossier(QStringLiteral("bak"));
    c->SauverFichierBakJour();
    EXPECT_EQ(Contenu(OptionDossier.DV_RepBak), QStringList{nom});

    Montres();
    OptionDossier.DV_RepBak = Chemin(QStringLiteral("absent/"));
    c->SauverFichierBakJour();
    const auto m = Montres();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].Texte, QStringLiteral("Option / Sauvegarde: Sauvegarder une copie par jour: \r\rLe dossier de "
                                         "sauvegarde défini dans les options n'existe pas.\r( ")
                              + OptionDossier.DV_RepBak
                              + QStringLiteral(" )\r\rLa sauvegarde est donc réalisée dans le dossier\rdu fichier "
                                               "actuellement en cours d'édition: \r")
                              + docs);
    EXPECT_EQ(m[0].Kind, mtWarning);
    EXPECT_TRUE(QFileInfo(docs + nom).isFile());
}

TEST_F(Sauver, CopieDuJourALaFermeture)
{
    THorlogeFixe horloge(QDateTime(QDate(2021, 3, 5), QTime(9, 0)));
    OptionDossier.FormatDate = QStringLiteral("dd/mm/yyyy");
    Options.Bak.CopieJour = true;
    struct Cas
    {
        bool modifie;
        TModalResult reponse;
        bool copie;
    };
    int i = 0;
    for (const Cas& k : {Cas{false, mrNone, true}, Cas{true, mrYes, true}, Cas{true, mrNo, false}}) {
        SCOPED_TRACE(i);
        const QString docs = Dossier(QStringLiteral("f%1").arg(i++));
        auto c = Ouvrir(docs + QStringLiteral("Plan.dv5"));
        if (k.modifie)
            Modifier(*c, QStringLiteral("fin"));
        Messages.Reponses = {k.reponse};
        EXPECT_EQ(c->Fermer(), caFree);
        EXPECT_EQ(QFileInfo(docs + QStringLiteral("Plan - Sauvegarde 05-03-2021.dv5")).isFile(), k.copie);
    }
}

// ---- read-only folders and failed writes ----

TEST_F(Sauver, DossierEnLectureSeule)
{
    const QString docs = Dossier(QStringLiteral("ro"));
    const QString doc = docs + QStringLiteral("plan.dv5");
    auto c = Ouvrir(doc);
    const QByteArray avant = Lire(doc);
    Modifier(*c, QStringLiteral("changé"));
    Montres();
    {
        TLectureSeule ro(docs);
        TSansPasseDroits sansDroits;
        ASSERT_TRUE(sansDroits.Actif()) << "the folder cannot be made read-only here";
        EXPECT_FALSE(c->MenuFichierSauver(false));
    }
    auto m = Montres();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].Kind, mtError);
    EXPECT_TRUE(m[0].Texte.contains(doc)) << m[0].Texte.toStdString();
    EXPECT_TRUE(c->Dirty);
    EXPECT_TRUE(MDI.BoutonSauver);
    EXPECT_EQ(Lire(doc), avant);
    EXPECT_EQ(Contenu(docs), QStringList{QStringLiteral("plan.dv5")});

    // Save As into it: nothing is written, the window stays on its own file
    // and the work stays marked as not saved.
    const QString choisi = docs + QStringLiteral("autre.dv5");
    {
        TLectureSeule ro(docs);
        TSansPasseDroits sansDroits;
        TExecuteurScripte executeur([&](QDialog& d) { ChoisirFichier(d, choisi); });
        EXPECT_FALSE(c->MenuFichierSauverSous());
    }
    m = Montres();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].Texte, docs
                              + QStringLiteral(": \r\rCe dossier est en lecture seule.\rLa sauvegarde du fichier ne "
                                               "peut être réalisée."));
    EXPECT_EQ(c->Sch->FileName, doc);
    EXPECT_EQ(c->windowTitle(), doc);
    EXPECT_FALSE(c->GetNewFile());
    EXPECT_TRUE(c->Dirty);
    EXPECT_EQ(Contenu(docs), QStringList{QStringLiteral("plan.dv5")});
}

TEST_F(Sauver, DossierDeSauvegardeEnLectureSeule)
{
    // The shift fails at the oldest copy, and the newer ones, whose places
    // are taken, stay too: none is lost, copy 0 is not written over, one
    // warning says so; the document itself is saved.
    const QString docs = Dossier(QStringLiteral("docs"));
    const QString bak = Dossier(QStringLiteral("bak"));
    OptionDossier.DV_RepBak = bak;
    Options.Bak.AutreDossier = true;
    const QString doc = docs + QStringLiteral("plan.dv5");
    auto c = Ouvrir(doc);
    for (int s = 0; s < 3; ++s) {
        Modifier(*c, QStringLiteral("s%1").arg(s));
        ASSERT_TRUE(c->MenuFichierSauver(false));
    }
    std::vector<QByteArray> copies;
    for (int n = 0; n <= 2; ++n)
        copies.push_back(Lire(bak + QStringLiteral("plan-%1-dv5.bak").arg(n)));
    Modifier(*c, QStringLiteral("s3"));
    Montres();
    {
        TLectureSeule ro(bak);
        TSansPasseDroits sansDroits;
        ASSERT_TRUE(sansDroits.Actif()) << "the folder cannot be made read-only here";
        EXPECT_TRUE(c->MenuFichierSauver(false));
    }
    EXPECT_FALSE(c->Dirty);
    EXPECT_TRUE(Lire(doc).contains("s3"));
    for (int n = 0; n <= 2; ++n)
        EXPECT_EQ(Lire(bak + QStringLiteral("plan-%1-dv5.bak").arg(n)), copies[size_t(n)]) << n;
    const auto m = Montres();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].Texte, QStringLiteral("Erreur lors de la sauvegarde du fichier: \r") + bak
                              + QStringLiteral("plan-3-dv5.bak\r\rDossier de sauvegarde: \r") + bak
                              + QStringLiteral("\r\rAccès refusé\r\rCes copies restent à leur place: \r"
                                               "plan-2-dv5.bak\rplan-1-dv5.bak\rplan-0-dv5.bak\r\r"
                                               "La copie plan-0-dv5.bak n'est pas remplacée par le fichier "
                                               "enregistré."));
    EXPECT_EQ(m[0].Kind, mtWarning);
}

TEST_F(Sauver, EcritureImpossibleLaisseFichierEtCopies)
{
    // A file that may not grow (the same failure as a full disk, for any
    // user), then a full disk when the tests may mount one.
    struct Cas
    {
        const char* nom;
        QString dossier;
        std::function<std::unique_ptr<TTailleLimitee>()> limiter;
    };
    TPetitDisque disque(256);
    std::vector<Cas> cas{
        {"file size limit", Dossier(QStringLiteral("limite")), [] { return std::make_unique<TTailleLimitee>(64); }}};
    if (disque.Monte())
        cas.push_back({"full disk", disque.Dossier() + u'/', [&] {
                           disque.Remplir();
                           return std::unique_ptr<TTailleLimitee>();
                       }});
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const QString doc = k.dossier + QStringLiteral("plan.dv5");
        auto c = Ouvrir(doc);
        for (int s = 0; s < 2; ++s) {
            Modifier(*c, QStringLiteral("s%1").arg(s));
            ASSERT_TRUE(c->MenuFichierSauver(false));
        }
        const QByteArray avant = Lire(doc);
        const QByteArray copie0 = Lire(k.dossier + QStringLiteral("plan-0-dv5.bak"));
        const QByteArray copie1 = Lire(k.dossier + QStringLiteral("plan-1-dv5.bak"));
        const QStringList fichiers = Contenu(k.dossier);
        Modifier(*c, QStringLiteral("perdu ?"));
        Montres();
        bool ecrit = true;
        {
            const auto limite = k.limiter();
            ecrit = c->MenuFichierSauver(false);
        }
        EXPECT_FALSE(ecrit);
        const auto m = Montres();
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].Kind, mtError);
        EXPECT_TRUE(m[0].Texte.contains(doc)) << m[0].Texte.toStdString();
        EXPECT_TRUE(c->Dirty);
        EXPECT_TRUE(MDI.BoutonSauver);
        EXPECT_EQ(Lire(doc), avant);
        EXPECT_EQ(Lire(k.dossier + QStringLiteral("plan-0-dv5.bak")), copie0);
        EXPECT_EQ(Lire(k.dossier + QStringLiteral("plan-1-dv5.bak")), copie1);
        QStringList apres = Contenu(k.dossier);
        apres.removeAll(QStringLiteral("bouche-trou"));
        EXPECT_EQ(apres, fichiers);
    }
    if (!disque.Monte())
        GTEST_SKIP() << "the full disk was not tried: no tmpfs can be mounted here (needs root with the right to "
                        "mount)";
}

TEST_F(Sauver, SauverSousImpossibleGardeLeDocumentSurSonFichier)
{
    // A Save As whose write fails or is refused renamed the window anyway:
    // its title named a file that does not exist, the next Ctrl+S wrote
    // there, and the images were offered for copy into the target folder.
    // Now nothing of the new name stays: name, title, window-list entry,
    // new-document state, images, recent lists and the text-zone line form
    // chosen in the dialog. Each refusal holds for root too, or the test says
    // which it could not try.
    struct Cas
    {
        const char* nom;
        QString cible;  // the file chosen
        std::function<std::shared_ptr<void>()> refuser;
    };
    const QString plans = Dossier(QStringLiteral("Plans"));
    const QString image = plans + QStringLiteral("Logo.png");
    QImage(8, 8, QImage::Format_RGB32).save(image, "PNG");
    const QString unFichier = Chemin(QStringLiteral("un fichier"));
    {
        QFile f(unFichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TPetitDisque disque(256);
    std::vector<Cas> cas{
        {"file size limit", Dossier(QStringLiteral("limite")) + QStringLiteral("copie.dv5"),
         [] { return std::make_shared<TTailleLimitee>(64); }},
        {"parent is a file", unFichier + QStringLiteral("/copie.dv5"), [] { return nullptr; }},
    };
    // The refusals this machine cannot give, said at the end.
    QStringList absents;
    if (disque.Monte())
        cas.push_back({"full disk", disque.Chemin(QStringLiteral("copie.dv5")), [&] {
                           disque.Remplir();
                           return nullptr;
                       }});
    else
        absents << QStringLiteral("full disk (no tmpfs can be mounted here: needs root with the right to mount)");
    {
        // Read-only for root as well, where the thread may drop the right.
        const QString ro = Dossier(QStringLiteral("lecture seule"));
        TLectureSeule essai(ro);
        TSansPasseDroits sansDroits;
        if (sansDroits.Actif() && !DossierInscriptible(ro))
            cas.push_back(
                {"read-only folder", ro + QStringLiteral("copie.dv5"), [ro] {
                     auto lectureSeule = std::make_shared<TLectureSeule>(ro);
                     auto droits = std::make_shared<TSansPasseDroits>();
                     return std::make_shared<std::pair<decltype(lectureSeule), decltype(droits)>>(lectureSeule, droits);
                 }});
        else
            absents << QStringLiteral("read-only folder (the right to write over permissions cannot be dropped here)");
    }
    for (const Cas& k : cas) {
        for (const bool nouveau : {false, true}) {
            SCOPED_TRACE(std::string(k.nom) + (nouveau ? ", new document" : ", opened document"));
            const QString dossierCible = ExtraireDossier(k.cible);
            QStringList avant = Contenu(dossierCible);
            avant.removeAll(QStringLiteral("bouche-trou"));
            std::unique_ptr<TChild> c = nouveau ? Creer(1, QStringLiteral("Schéma 1"))
                                                : Ouvrir(plans + QStringLiteral("plan.dv5"));
            const QString nom = c->Sch->FileName;
            const QString titre = c->windowTitle();
            c->Sch->ListLo.Add(new TLogoDV(1000, 1000, image, 0));
            Modifier(*c, QStringLiteral("travail"));
            MDI.DerniersFichiers.clear();
            Montres();
            // Had the images been offered, they would be copied.
            Messages.Reponses = {mrYes, mrYes};
            bool ecrit = true;
            {
                TExecuteurScripte executeur([&](QDialog& d) {
                    ChoisirType(d, 4);
                    ChoisirFichier(d, k.cible);
                });
                const auto refus = k.refuser();
                ecrit = c->MenuFichierSauverSous();
            }
            EXPECT_FALSE(ecrit);
            const auto m = Montres();
            ASSERT_EQ(m.size(), 1u);
            EXPECT_TRUE(m[0].Kind == mtError || m[0].Kind == mtWarning);
            EXPECT_EQ(c->Sch->FileName, nom);
            EXPECT_EQ(c->windowTitle(), titre);
            EXPECT_EQ(MDI.Fenetres[c.get()], titre);
            EXPECT_EQ(c->GetNewFile(), nouveau);
            EXPECT_TRUE(c->Dirty);
            EXPECT_TRUE(MDI.DerniersFichiers.empty());
            EXPECT_EQ(FormeLigneZoneTexte, 1) << "the line form of a save that did not happen";
            QStringList apres = Contenu(dossierCible);
            apres.removeAll(QStringLiteral("bouche-trou"));
            EXPECT_EQ(apres, avant) << "nothing copied or left behind in the target folder";
            EXPECT_EQ(c->Sch->ListLo.LogoDV(0)->Fichier, image);
        }
    }
    if (!absents.isEmpty())
        GTEST_SKIP() << "not tried here: " << absents.join(QStringLiteral("; ")).toStdString();
}

TEST_F(Sauver, CopieImpossibleApresLeDocument)
{
    // A folder where copy 0 goes: the document is saved all the same, the
    // folder is neither shifted nor replaced, and the failed copy is reported.
    const QString docs = Dossier(QStringLiteral("docs"));
    const QString doc = docs + QStringLiteral("plan.dv5");
    auto c = Ouvrir(doc);
    ASSERT_TRUE(QDir().mkpath(docs + QStringLiteral("plan-0-dv5.bak")));
    Modifier(*c, QStringLiteral("gardé"));
    Montres();
    EXPECT_TRUE(c->MenuFichierSauver(false));
    const auto m = Montres();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].Kind, mtError);
    EXPECT_TRUE(m[0].Texte.contains(docs + QStringLiteral("plan-0-dv5.bak"))) << m[0].Texte.toStdString();
    EXPECT_FALSE(c->Dirty);
    EXPECT_TRUE(Lire(doc).contains("gard"));
    EXPECT_EQ(Contenu(docs), QStringList({"plan-0-dv5.bak", "plan.dv5"}));
    EXPECT_TRUE(QFileInfo(docs + QStringLiteral("plan-0-dv5.bak")).isDir());
}

TEST_F(Sauver, DecalageImpossibleGardeLesCopies)
{
    // A copy that cannot move up (a folder holds the next place) stays where
    // it is, and so does every newer copy that would take its place: the
    // only copy of a previous version is never replaced. Older copies still
    // move; copy 0 is written only where nothing stayed.
    struct Cas
    {
        const char* nom;
        QStringList fichiers;              // each holding its own name
        QString dossier;                   // in the way
        std::map<QString, QString> apres;  // file -> the name it held before
        QStringList restees;               // as the warning lists them
        bool copie0Ecrite;
    };
    const Cas cas[] = {
        {"folder at copy 1",
         {"plan-0-dv5.bak"},
         "plan-1-dv5.bak",
         {{"plan-0-dv5.bak", "plan-0-dv5.bak"}},
         {"plan-0-dv5.bak"},
         false},
        {"folder at copy 2, older copies beyond it",
         {"plan-0-dv5.bak", "plan-1-dv5.bak", "plan-3-dv5.bak"},
         "plan-2-dv5.bak",
         {{"plan-0-dv5.bak", "plan-0-dv5.bak"},
          {"plan-1-dv5.bak", "plan-1-dv5.bak"},
          {"plan-4-dv5.bak", "plan-3-dv5.bak"}},
         {"plan-1-dv5.bak", "plan-0-dv5.bak"},
         false},
        {"no copy 0 behind the one that stays",
         {"plan-1-dv5.bak"},
         "plan-2-dv5.bak",
         {{"plan-1-dv5.bak", "plan-1-dv5.bak"}},
         {"plan-1-dv5.bak"},
         true},
    };
    int i = 0;
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const QString docs = Dossier(QStringLiteral("bloque%1").arg(i++));
        const QString doc = docs + QStringLiteral("plan.dv5");
        auto c = Ouvrir(doc);
        for (const QString& nom : k.fichiers) {
            QFile f(docs + nom);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(nom.toUtf8());
        }
        ASSERT_TRUE(QDir().mkpath(docs + k.dossier));
        Modifier(*c, QStringLiteral("nouvelle version"));
        Montres();
        EXPECT_TRUE(c->MenuFichierSauver(false));
        EXPECT_FALSE(c->Dirty);
        EXPECT_TRUE(Lire(doc).contains("nouvelle version"));
        for (const auto& [fichier, contenu] : k.apres)
            EXPECT_EQ(Lire(docs + fichier), contenu.toUtf8()) << fichier.toStdString();
        EXPECT_TRUE(QFileInfo(docs + k.dossier).isDir());
        if (k.copie0Ecrite) {
            EXPECT_EQ(Lire(docs + QStringLiteral("plan-0-dv5.bak")), Lire(doc));
        }
        const auto m = Montres();
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].Kind, mtWarning);
        // The place that could not be taken, its folder and the reason.
        EXPECT_TRUE(m[0].Texte.startsWith(QStringLiteral("Erreur lors de la sauvegarde du fichier: \r") + docs
                                          + k.dossier + QStringLiteral("\r\rDossier de sauvegarde: \r") + docs + CR
                                          + CR))
            << m[0].Texte.toStdString();
        QString fin = QStringLiteral("\r\rCes copies restent à leur place: \r") + k.restees.join(CR);
        if (!k.copie0Ecrite)
            fin += QStringLiteral("\r\rLa copie plan-0-dv5.bak n'est pas remplacée par le fichier enregistré.");
        EXPECT_TRUE(m[0].Texte.endsWith(fin)) << m[0].Texte.toStdString();
    }
}

TEST_F(Sauver, UneCopieOuverteNEstNiDeplaceeNiRemplacee)
{
    // A copy shown in a window (File > Ouvrir opens one) or held by another
    // program's lock: the shift neither renames it from under the window nor
    // shifts a newer copy onto it, and copy 0 is not written over it. Else
    // the window's next save would write an older state over the copy put
    // in its place. Older copies still move; the warning says why, as for a
    // failed shift.
    struct Cas
    {
        const char* nom;
        int copies;           // copies 0 to copies - 1 exist, each holding its name
        int nombre;           // numbered copies kept (0: the option is off)
        int ouverte;          // the copy open
        bool fenetre;         // in a window of this program, else under another's lock
        QStringList restees;  // as the warning lists them
    };
    const Cas cas[] = {
        {"copy 0 in a window", 3, 5, 0, true, {"plan-0-dv5.bak"}},
        {"copy 2 in a window, older copies beyond it",
         4,
         5,
         2,
         true,
         {"plan-2-dv5.bak", "plan-1-dv5.bak", "plan-0-dv5.bak"}},
        {"copy 1 held by another program", 3, 5, 1, false, {"plan-1-dv5.bak", "plan-0-dv5.bak"}},
        {"the oldest place in a window, a copy to shift onto it",
         5,
         4,
         4,
         true,
         {"plan-3-dv5.bak", "plan-2-dv5.bak", "plan-1-dv5.bak", "plan-0-dv5.bak"}},
        {"copy 0 in a window, numbered copies off", 2, 0, 0, true, {}},
    };
    int i = 0;
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const QString docs = Dossier(QStringLiteral("ouverte%1").arg(i++));
        const QString doc = docs + QStringLiteral("plan.dv5");
        const auto copie = [](int n) { return QStringLiteral("plan-%1-dv5.bak").arg(n); };
        Options.Bak.Plusieurs = k.nombre > 0;
        Options.Bak.NbFichiers = k.nombre;
        auto c = Ouvrir(doc);
        for (int n = 0; n < k.copies; ++n) {
            if (n == k.ouverte && k.fenetre)
                continue;
            QFile f(docs + copie(n));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(copie(n).toUtf8());
        }
        std::unique_ptr<TChild> fenetre;
        std::unique_ptr<TVerrouTiers> autre;
        const QString ouverte = docs + copie(k.ouverte);
        if (k.fenetre) {
            EcrireDocument(ouverte, 1);
            fenetre = Creer(5, ouverte);
        } else {
            autre = std::make_unique<TVerrouTiers>(ouverte);
            ASSERT_TRUE(autre->Tenu());
        }
        const QByteArray avant = Lire(ouverte);
        Modifier(*c, QStringLiteral("nouvelle version"));
        Montres();
        EXPECT_TRUE(c->MenuFichierSauver(false));
        EXPECT_FALSE(c->Dirty);
        EXPECT_TRUE(Lire(doc).contains("nouvelle version"));
        EXPECT_EQ(Lire(ouverte), avant) << "the open copy was replaced";
        for (const QString& restee : k.restees)
            if (docs + restee != ouverte) {
                EXPECT_EQ(Lire(docs + restee), restee.toUtf8()) << restee.toStdString();
            }
        // Older than the copies that stayed: moved up one place.
        for (int n = int(k.restees.size()); n < k.copies && k.nombre > 0; ++n)
            if (n != k.ouverte) {
                EXPECT_EQ(Lire(docs + copie(n + 1)), copie(n).toUtf8()) << "copy " << n;
            }
        if (fenetre) {
            EXPECT_EQ(fenetre->Sch->FileName, ouverte);
        }
        const auto m = Montres();
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].Kind, mtWarning);
        QString attendu = TexteCopieOuverte(ouverte);
        EXPECT_TRUE(attendu.contains(copie(k.ouverte) + QStringLiteral(" est ouverte dans une fenêtre")));
        if (!k.restees.isEmpty())
            attendu += QStringLiteral("\r\rCes copies restent à leur place: \r") + k.restees.join(CR)
                       + QStringLiteral("\r\rLa copie plan-0-dv5.bak n'est pas remplacée par le fichier enregistré.");
        EXPECT_EQ(m[0].Texte, attendu);
    }

    // The daily copy, written when a window closes, opened as a document of
    // its own (it is one): the same.
    THorlogeFixe horloge(QDateTime(QDate(2021, 3, 5), QTime(9, 0)));
    OptionDossier.FormatDate = QStringLiteral("dd/mm/yyyy");
    const QString docs = Dossier(QStringLiteral("jourouvert"));
    auto c = Ouvrir(docs + QStringLiteral("Plan.dv5"));
    const QString jour = docs + QStringLiteral("Plan - Sauvegarde 05-03-2021.dv5");
    EcrireDocument(jour, 1);
    auto fenetre = Creer(3, jour);
    const QByteArray avant = Lire(jour);
    Modifier(*c, QStringLiteral("fin"));
    Montres();
    c->SauverFichierBakJour();
    EXPECT_EQ(Lire(jour), avant);
    const auto m = Montres();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].Texte, TexteCopieOuverte(jour));
}

// ---- the document comes back as it was written ----

TEST_F(Sauver, OuvrirModifierSauverRelire)
{
    const QString doc = Chemin(QStringLiteral("plan.dv5"));
    auto c = Ouvrir(doc);
    Modifier(*c, QStringLiteral("ajouté é€"));
    AjouterZone(*c);
    ASSERT_TRUE(c->MenuFichierSauver(false));
    const QByteArray ecrit = Lire(doc);
    EXPECT_EQ(Lire(Chemin(QStringLiteral("plan-0-dv5.bak"))), ecrit);

    // What a fresh window reads, it writes back unchanged.
    c.reset();
    auto relu = Creer(3, doc);
    EXPECT_EQ(relu->Sch->ListZt.Count(), 1);
    relu->FichierSale();
    ASSERT_TRUE(relu->MenuFichierSauver(false));
    EXPECT_EQ(Lire(doc), ecrit);
    EXPECT_TRUE(ecrit.endsWith("\r\n"));
}

TEST_F(Sauver, UnTexteQueLeFichierNePeutTenirEstSignale)
{
    // The file stays in Windows-1252: a sheet name or a text with characters
    // it lacks is saved with "?" in their place, and the save says which
    // texts change and how, once.
    const QString doc = Chemin(QStringLiteral("plan.dv5"));
    auto c = Ouvrir(doc);
    c->Sch->ListFo.Folio(0)->Nom = QStringLiteral("Feuille Ω☃");
    Modifier(*c, QStringLiteral("texte ≠ é"));
    Montres();
    ASSERT_TRUE(c->MenuFichierSauver(false));
    const auto m = Montres();
    ASSERT_EQ(m.size(), 1U);
    EXPECT_EQ(m[0].Kind, mtWarning);
    EXPECT_TRUE(m[0].Texte.contains(QStringLiteral("« Feuille Ω☃ » devient « Feuille ?? »")))
        << m[0].Texte.toStdString();
    EXPECT_TRUE(m[0].Texte.contains(QStringLiteral("« texte ≠ é » devient « texte ? é »"))) << m[0].Texte.toStdString();
    EXPECT_TRUE(Lire(doc).contains("Feuille ??"));

    // Saved again: nothing new to tell. A new such text is told alone.
    c->FichierSale();
    ASSERT_TRUE(c->MenuFichierSauver(false));
    EXPECT_TRUE(Montres().empty());
    Modifier(*c, QStringLiteral("→ sortie"));
    ASSERT_TRUE(c->MenuFichierSauver(false));
    const auto m2 = Montres();
    ASSERT_EQ(m2.size(), 1U);
    EXPECT_TRUE(m2[0].Texte.contains(QStringLiteral("« → sortie » devient « ? sortie »")));
    EXPECT_FALSE(m2[0].Texte.contains(QStringLiteral("Feuille")));
}

TEST_F(Sauver, CaptureDuMessageDesTextesChanges)
{
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    QDir().mkpath(dossier);
    const QString doc = Chemin(QStringLiteral("plan.dv5"));
    auto c = Ouvrir(doc);
    c->Sch->ListFo.Folio(0)->Nom = QStringLiteral("Feuille Ω☃");
    Modifier(*c, QStringLiteral("Tension ≈ 5 V"));
    Modifier(*c, QStringLiteral("R1·R2"));
    InstallerMessagesGui();
    bool vu = false;
    std::function<void()> repondre = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(20, repondre);
            return;
        }
        QApplication::processEvents();
        box->grab().save(dossier + QStringLiteral("/sauver_textes_changes.png"));
        vu = true;
        box->button(QMessageBox::Ok)->click();
    };
    QTimer::singleShot(20, repondre);
    ASSERT_TRUE(c->MenuFichierSauver(false));
    EXPECT_TRUE(vu);
}

TEST_F(Sauver, NouveauDocumentRelitCeQuIlAEcrit)
{
    // A new sheet's reference frame follows its page model from the start, so
    // the first save already writes what a reopened document writes back.
    OptionDossier.DV_RepSch = Dossier(QStringLiteral("schemas"));
    auto c = Creer(1, QStringLiteral("Schéma 1"));
    TExecuteurScripte executeur([&](QDialog& d) { ChoisirFichier(d, QStringLiteral("neuf")); });
    ASSERT_TRUE(c->MenuFichierSauver(true));
    const QString doc = OptionDossier.DV_RepSch + QStringLiteral("neuf.dv5");
    const QByteArray ecrit = Lire(doc);
    c.reset();

    auto relu = Creer(3, doc);
    relu->FichierSale();
    ASSERT_TRUE(relu->MenuFichierSauver(false));
    EXPECT_EQ(Lire(doc), ecrit);
}

// ---- a picture of the dialog ----

TEST_F(Sauver, CaptureDuDialogue)
{
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    QDir().mkpath(dossier);
    OptionDossier.DV_RepSch = Dossier(QStringLiteral("schemas"));
    EcrireDocument(OptionDossier.DV_RepSch + QStringLiteral("existant.dv5"), 1);
    auto c = Creer(1, QStringLiteral("Schéma 1"));
    TExecuteurScripte executeur([&](QDialog& d) {
        d.resize(800, 500);
        QApplication::processEvents();
        ASSERT_TRUE(d.grab().save(dossier + QStringLiteral("/sauver_sous.png")));
        d.reject();
    });
    c->MenuFichierSauverSous();
}

}  // namespace
