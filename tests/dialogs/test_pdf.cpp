#include "dialogs/dlg114.h"

#include "dialogs/choixfeuilles.h"
#include "dialogs/dlg115.h"
#include "dialogs/imprimanteessai.h"
#include "dialogs/pdfprinter.h"
#include "dialogs/pdfpropertyform.h"
#include "foundation/dossiers.h"
#include "foundation/inifile.h"
#include "foundation/ui/checklistbox.h"
#include "foundation/ui/envoiparmail.h"
#include "foundation/ui/executeurmodal.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "foundation/version.h"
#include "model/folio.h"
#include "schematic/symbole.h"

#include "editor/childessai.h"
#include "foundation_ui/executeurscripte.h"
#include "schematic/schemaessai.h"
#include "support/choixfichier.h"
#include "support/coffrememoire.h"
#include "support/echecsecriture.h"
#include "support/ecranxvfb.h"
#include "support/fauxouvreur.h"
#include "support/ouvreurenregistreur.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

struct TSortie
{
    int Code = -1;
    QString Texte;
};

TSortie Outil(const QString& programme, const QStringList& arguments)
{
    QProcess p;
    p.start(programme, arguments);
    if (!p.waitForFinished(20000))
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
}

/// A field of pdfinfo's answer; AOptions before the file (a password).
QString Info(const QString& fichier, const QString& champ, const QStringList& options = {})
{
    const QString info = Outil(QStringLiteral("pdfinfo"), options + QStringList{fichier}).Texte;
    const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(champ), QRegularExpression::MultilineOption);
    const auto m = re.match(info);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

QString TextePage(const QString& fichier, int page)
{
    const QString n = QString::number(page);
    return Outil(QStringLiteral("pdftotext"),
                 {QStringLiteral("-f"), n, QStringLiteral("-l"), n, fichier, QStringLiteral("-")})
        .Texte;
}

/// Qt writes page sizes in whole points.
bool TaillePage(const QString& fichier, double largeur, double hauteur)
{
    const QRegularExpression re(QStringLiteral("^([0-9.]+) x ([0-9.]+) pts"));
    const auto m = re.match(Info(fichier, QStringLiteral("Page size")));
    return m.hasMatch() && std::abs(m.captured(1).toDouble() - largeur) <= 0.5
           && std::abs(m.captured(2).toDouble() - hauteur) <= 0.5;
}

void Clic(QAbstractButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(std::min(10, b->width() / 2), b->height() / 2));
}

}  // namespace

/// A real editor window on a document of named sheets, a printer that
/// answers, the real print dialog, a secret store in memory, and the
/// desktop and the e-mail dialog replaced by recorders.
class PDF : public ChildTest
{
protected:
    void SetUp() override
    {
        ChildTest::SetUp();
        InstallerDialogueImprimer();
    }

    /// ANb A4 sheets "Feuille <n>", each with a symbol "R<n>".
    std::unique_ptr<TChild> Document(int ANb)
    {
        TSchema s;
        for (int i = 1; i <= ANb; ++i) {
            TFolio* f = essai::AjouterFolio(s, QStringLiteral("Feuille%1").arg(i));
            f->DimFormat = ftA4;
            f->AffecterDimPage();
            f->CalculerDimTravail();
            f->CalculerCadreRepere();
            TSymbole* sym = essai::AjouterSymbole(s, i - 1, TPoint(5000, 5000), QStringLiteral("R%1").arg(i));
            sym->Champ[1].Visible = true;
            sym->Champ[1].Pos = TPoint(5400, 4500);
        }
        const QString chemin = Chemin(QStringLiteral("plan.dv5"));
        s.FileName = chemin;
        s.EcrireFichier();
        return Creer(3, chemin);
    }

    /// The print command with the dialog driven by AScript; the sheet
    /// selection takes ASelection, the save dialog AFichier (cancelled when
    /// empty), the advanced properties AProprietes.
    void Imprimer(TChild& c, const std::function<void(TDlg114&)>& AScript, const QString& AFichier,
                  QList<int> ASelection = {}, const std::function<void(TWPPDFPropertyForm&)>& AProprietes = {})
    {
        TExecuteurScripte executeur([&](QDialog& d) {
            if (auto* s = dynamic_cast<TDlg115*>(&d)) {
                for (int i = 0; i < s->CLB->count(); ++i)
                    s->CLB->SetChecked(i, ASelection.contains(i));
                Clic(s->BitBtn1);
                return;
            }
            if (auto* f = dynamic_cast<QFileDialog*>(&d)) {
                ++NbSauvegardes;
                Propose = f->selectedFiles().value(0);
                if (AFichier.isEmpty()) {
                    f->reject();
                } else if (ChoixDirect) {
                    f->selectFile(AFichier);
                    static_cast<QDialog*>(f)->accept();
                } else {
                    ChoisirFichier(*f, AFichier);
                }
                return;
            }
            if (auto* p = dynamic_cast<TWPPDFPropertyForm*>(&d)) {
                if (AProprietes)
                    AProprietes(*p);
                return;
            }
            auto& dlg = dynamic_cast<TDlg114&>(d);
            AScript(dlg);
            Clic(dlg.BitBtn2);
        });
        c.Btn_Print();
    }

    QString Dossier(const QString& nom)
    {
        QDir().mkpath(Chemin(nom));
        return Chemin(nom);
    }

    int NbSauvegardes = 0;
    /// The save dialog takes its file without typing (on a display the name
    /// field's completion may take the Return).
    bool ChoixDirect = false;
    QString Propose;
    TImprimanteEssai Essai;
    TGardeImprimante GardeImprimante{Essai};
    TCoffreMemoire Coffre;
    TOuvreurEnregistreur Ouvreur;
    std::vector<TEnvoiParMail> Envois;
    TGardeService<void(QWidget*, const TEnvoiParMail&)> GardeEnvoi{ServiceEnvoiParMail(),
                                                                   [this](QWidget*, const TEnvoiParMail& e) {
                                                                       Envois.push_back(e);
                                                                   }};
};

// Sheets 1 and 12 one file per sheet: "Plan - Feuille 01.pdf" and "Plan -
// Feuille 12.pdf", one A4 page each showing its own sheet, no Plan.pdf; the
// author is the program and its version; both files go to the mail in one
// sending named after the chosen file.
TEST_F(PDF, UnFichierParFeuille)
{
    auto c = Document(12);
    const QString dossier = Dossier(QStringLiteral("sortie"));
    const QString plan = dossier + QStringLiteral("/Plan.pdf");
    Imprimer(*c,
             [](TDlg114& dlg) {
                 EXPECT_TRUE(dlg.BtnPDF->isEnabled());
                 Clic(dlg.Feuilles->Btn120);
                 Clic(dlg.RBPDF2);
                 Clic(dlg.CB12);
                 Clic(dlg.BtnPDF);
             },
             plan, {0, 11});
    EXPECT_EQ(Propose, Chemin(QStringLiteral("plan.pdf")));
    const QString f01 = dossier + QStringLiteral("/Plan - Feuille 01.pdf");
    const QString f12 = dossier + QStringLiteral("/Plan - Feuille 12.pdf");
    EXPECT_FALSE(QFileInfo::exists(plan));
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files).size(), 2);
    for (const QString& f : {f01, f12}) {
        ASSERT_TRUE(QFileInfo::exists(f)) << f.toStdString();
        EXPECT_EQ(Info(f, QStringLiteral("Pages")), u"1");
        EXPECT_TRUE(TaillePage(f, 595.28, 841.89)) << Info(f, QStringLiteral("Page size")).toStdString();
        EXPECT_EQ(Info(f, QStringLiteral("Author")), QStringLiteral("Dravolin ") + TexteVersion(VersionLogiciel));
        EXPECT_EQ(Info(f, QStringLiteral("Title")), u"plan.dv5");
    }
    EXPECT_TRUE(TextePage(f01, 1).contains(u"R1\n"));
    EXPECT_TRUE(TextePage(f12, 1).contains(u"R12")) << TextePage(f12, 1).toStdString();
    ASSERT_EQ(Envois.size(), 1u);
    EXPECT_EQ(Envois[0].Fichier, plan);
    EXPECT_EQ(Envois[0].Description, u"Les fichiers PDF des feuilles");
    EXPECT_EQ(Envois[0].Liste, (QStringList{f01, f12}));
    EXPECT_TRUE(Ouvreur.Urls.empty());
}

// One file per sheet: the question before replacing names the sheet files
// that exist, not the chosen file, which is not written.
TEST_F(PDF, UnFichierParFeuilleDemandePourLesFichiersRemplaces)
{
    auto c = Document(3);
    const QString dossier = Dossier(QStringLiteral("remplacer"));
    const QString plan = dossier + QStringLiteral("/Plan.pdf");
    const QString f01 = dossier + QStringLiteral("/Plan - Feuille 01.pdf");
    const QString f03 = dossier + QStringLiteral("/Plan - Feuille 03.pdf");
    const auto ecrire = [](const QString& f) {
        QFile q(f);
        ASSERT_TRUE(q.open(QIODevice::WriteOnly));
        q.write("ancien");
    };
    const auto lire = [](const QString& f) {
        QFile q(f);
        return q.open(QIODevice::ReadOnly) ? q.readAll() : QByteArray();
    };
    ecrire(plan);
    ecrire(f01);
    Imprimer(*c,
             [](TDlg114& dlg) {
                 Clic(dlg.Feuilles->Btn120);
                 Clic(dlg.RBPDF2);
                 Clic(dlg.BtnPDF);
             },
             plan, {0, 2});
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte, f01 + QStringLiteral(" existe déjà.\rVoulez-vous le remplacer ?"));
    EXPECT_EQ(lire(plan), QByteArray("ancien"));
    EXPECT_TRUE(lire(f01).startsWith("%PDF"));
    EXPECT_TRUE(lire(f03).startsWith("%PDF"));
}

// Sheets 2 and 5 in one file: two pages, sheet 2 then sheet 5, nothing of the
// sheets between; "Ouvrir le PDF généré" hands the file to the desktop; the
// mail gets the file alone.
TEST_F(PDF, UnFichierDeuxFeuilles)
{
    auto c = Document(6);
    const QString plan = Chemin(QStringLiteral("Plan.pdf"));
    Imprimer(*c,
             [](TDlg114& dlg) {
                 Clic(dlg.Feuilles->Btn120);
                 Clic(dlg.CB12);
                 Clic(dlg.CB13);
                 Clic(dlg.BtnPDF);
             },
             plan, {1, 4});
    ASSERT_TRUE(QFileInfo::exists(plan));
    EXPECT_EQ(Info(plan, QStringLiteral("Pages")), u"2");
    EXPECT_TRUE(TextePage(plan, 1).contains(u"R2")) << TextePage(plan, 1).toStdString();
    EXPECT_TRUE(TextePage(plan, 2).contains(u"R5")) << TextePage(plan, 2).toStdString();
    EXPECT_FALSE(TextePage(plan, 2).contains(u"R3"));
    ASSERT_EQ(Ouvreur.Urls.size(), 1u);
    EXPECT_EQ(Ouvreur.Urls[0], QUrl::fromLocalFile(plan));
    ASSERT_EQ(Envois.size(), 1u);
    EXPECT_EQ(Envois[0].Fichier, plan);
    EXPECT_EQ(Envois[0].Description, u"Le fichier PDF de la feuille");
    EXPECT_TRUE(Envois[0].Liste.isEmpty());
}

// On a real display: "Ouvrir le PDF généré" hands the written file to the
// desktop's opener; when nothing opens it, the user is told once, naming the
// file, why and xdg-open's own line.
TEST_F(PDF, OuvreurBureauLePdfEcritQuiNeSOuvrePas)
{
    EXIGER_ECRAN_REEL();
    TGardeService<bool(const QUrl&)> bureau(ServiceOuvrirUrl(), nullptr);
    TFauxOuvreur faux;
    ChoixDirect = true;
    auto c = Document(2);
    const QString plan = Chemin(QStringLiteral("Plan.pdf"));
    const QString ligne = QStringLiteral("xdg-open: no method available for opening '") + plan + u'\'';
    faux.Definir(3, ligne.toLocal8Bit() + '\n');
    Imprimer(
        *c,
        [](TDlg114& dlg) {
            Clic(dlg.CB13);
            Clic(dlg.BtnPDF);
        },
        plan);
    ASSERT_TRUE(QFileInfo::exists(plan));
    EXPECT_TRUE(AttendreQue([&] { return !Messages.Messages.empty(); }));
    EXPECT_TRUE(faux.AttendreFin());
    EXPECT_EQ(faux.Appels(), QStringList{plan});
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Texte,
              QStringLiteral("\" ") + plan
                  + QStringLiteral(" \"\r\rAucun programme du bureau n'ouvre ce type de fichier.\r( ") + ligne
                  + QStringLiteral(" )"));
}

// Fit mode takes the printer's paper: an A3 sheet on an A4 page; without any
// printer it still writes, on A4.
TEST_F(PDF, AdapterAuPapier)
{
    TSchema s;
    TFolio* f = essai::AjouterFolio(s, QStringLiteral("Grande"));
    f->DimFormat = ftA3;
    f->Orientation = poLandscape;
    f->AffecterDimPage();
    f->MargeG = f->MargeH = f->MargeD = f->MargeB = 3000;
    f->CalculerDimTravail();
    f->CalculerCadreRepere();
    // A name 12 mm inside the far corner of the working area (the page
    // corner is at 400).
    const TPoint coin(400 + f->MargeG + f->DimTravail.X - 1200, 400 + f->MargeH + f->DimTravail.Y - 1200);
    TSymbole* loin = essai::AjouterSymbole(s, 0, TPoint(coin.X - 500, coin.Y - 500), QStringLiteral("R9"));
    loin->Champ[1].Visible = true;
    loin->Champ[1].Pos = coin;
    s.FileName = Chemin(QStringLiteral("grande.dv5"));
    s.EcrireFichier();
    auto c = Creer(3, s.FileName);
    const QString a3 = Chemin(QStringLiteral("a3.pdf"));
    const QString a4 = Chemin(QStringLiteral("a4.pdf"));
    Imprimer(
        *c, [](TDlg114& dlg) { Clic(dlg.BtnPDF); }, a3);
    EXPECT_TRUE(TaillePage(a3, 1190.55, 841.89)) << Info(a3, QStringLiteral("Page size")).toStdString();
    Imprimer(
        *c,
        [](TDlg114& dlg) {
            Clic(dlg.RB5);
            Clic(dlg.BtnPDF);
            EXPECT_EQ(dlg.SetPDF().PageWidth, 2100);
            EXPECT_EQ(dlg.SetPDF().PageHeight, 2970);
        },
        a4);
    EXPECT_TRUE(TaillePage(a4, 595.28, 841.89)) << Info(a4, QStringLiteral("Page size")).toStdString();
    // The working area, not the page, is fitted to the paper: a name near
    // its far corner lands near the paper's right edge (points), not 30 mm
    // of margin x scale beyond it.
    const QString html = Outil(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), a4, QStringLiteral("-")}).Texte;
    const auto m = QRegularExpression(QStringLiteral("xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">R9<")).match(html);
    ASSERT_TRUE(m.hasMatch()) << html.toStdString();
    EXPECT_GT(m.captured(1).toDouble(), 560);
    EXPECT_LT(m.captured(1).toDouble(), 595.28);
    EXPECT_GT(m.captured(2).toDouble(), 340);
    EXPECT_LT(m.captured(2).toDouble(), 420);

    Essai.Liste.clear();
    const QString sans = Chemin(QStringLiteral("sans.pdf"));
    Imprimer(
        *c, [](TDlg114& dlg) { Clic(dlg.BtnPDF); }, sans);
    EXPECT_TRUE(QFileInfo::exists(sans));
}

// "Configurer" without a printer only says so ("Aucune imprimante
// connectée"): the layout stays "Respecter la mise en page définie", even
// when fit mode was chosen while a printer was there, and the next PDF of a
// landscape A4 sheet is that sheet at 1:1 on a landscape A4 page, not the
// sheet shrunk onto a portrait stand-in paper.
TEST_F(PDF, ConfigurerSansImprimanteGardeLaMiseEnPage)
{
    TSchema s;
    TFolio* f = essai::AjouterFolio(s, QStringLiteral("Paysage"));
    f->DimFormat = ftA4;
    f->Orientation = poLandscape;
    f->AffecterDimPage();
    f->CalculerDimTravail();
    f->CalculerCadreRepere();
    // A name 250 mm right of and 180 mm below the page corner (400).
    TSymbole* sym = essai::AjouterSymbole(s, 0, TPoint(24000, 17000), QStringLiteral("R7"));
    sym->Champ[1].Visible = true;
    sym->Champ[1].Pos = TPoint(25400, 18400);
    s.FileName = Chemin(QStringLiteral("paysage.dv5"));
    s.EcrireFichier();
    auto c = Creer(3, s.FileName);

    struct TCas
    {
        const char* Nom;
        /// Fit mode chosen while a printer is there, which then goes.
        bool ImprimantePartie;
    };
    for (const TCas& cas : {TCas{"sans imprimante", false}, TCas{"imprimante partie", true}}) {
        SCOPED_TRACE(cas.Nom);
        Essai.Liste = cas.ImprimantePartie ? QStringList{QStringLiteral("Essai")} : QStringList();
        Messages.Messages.clear();
        const QString pdf = Chemin(QString::fromLatin1(cas.Nom) + QStringLiteral(".pdf"));
        bool echelle = true;
        Imprimer(
            *c,
            [&](TDlg114& dlg) {
                if (cas.ImprimantePartie) {
                    Clic(dlg.RB5);
                    ASSERT_TRUE(dlg.RB5->isChecked());
                    Essai.Liste.clear();
                }
                Clic(dlg.Btn4);
                echelle = dlg.RB5->isChecked();
                EXPECT_TRUE(dlg.RB4->isChecked());
                EXPECT_FALSE(dlg.RB5->isEnabled());
                Clic(dlg.BtnPDF);
            },
            pdf);
        EXPECT_EQ(Essai.NbConfigurations, 0);
        ASSERT_EQ(Messages.Messages.size(), 1u);
        EXPECT_EQ(Messages.Messages[0].Texte, u"Aucune imprimante connectée");
        EXPECT_FALSE(echelle);
        ASSERT_TRUE(QFileInfo::exists(pdf));
        EXPECT_TRUE(TaillePage(pdf, 841.89, 595.28)) << Info(pdf, QStringLiteral("Page size")).toStdString();
        // At 1:1 the name lies where the sheet puts it: 250 x 180 mm is
        // 708.7 x 510.2 points.
        const QString html = Outil(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")})
                                 .Texte;
        const auto m = QRegularExpression(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                                                         "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">R7<"))
                           .match(html);
        ASSERT_TRUE(m.hasMatch()) << html.toStdString();
        EXPECT_NEAR(m.captured(1).toDouble(), 708.7, 30) << html.toStdString();
        EXPECT_NEAR(m.captured(2).toDouble(), 510.2, 30) << html.toStdString();
    }
}

// Encryption from the advanced properties: "40 bits" writes AES-128, "128
// bits" AES-256; the file opens only with its password. The password never
// reaches the dialog-state file: it is in the secret store.
TEST_F(PDF, Chiffrement)
{
    auto c = Document(1);
    struct Cas
    {
        bool Bits128;
        const char* Algorithme;
        QString MotDePasse;
    };
    // AES-128 passwords are Latin-1 in the file, which pdfinfo does not
    // convert its argument to: an ASCII one there.
    for (const Cas& cas :
         {Cas{false, "AES", QStringLiteral("sesame")}, Cas{true, "AES-256", QStringLiteral("sésame")}}) {
        const QString fichier = Chemin(cas.Bits128 ? QStringLiteral("c256.pdf") : QStringLiteral("c128.pdf"));
        Imprimer(
            *c,
            [](TDlg114& dlg) {
                Clic(dlg.BitBtn1);
                Clic(dlg.BtnPDF);
            },
            fichier, {},
            [&](TWPPDFPropertyForm& p) {
                EXPECT_EQ(p.windowTitle(), u"Propriétés avancées du fichier PDF");
                EXPECT_EQ(p.PC->currentWidget(), p.TSGeneral);
                p.PC->setCurrentWidget(p.TSSecurite);
                if (!p.CBEncrypter->isChecked())
                    Clic(p.CBEncrypter);
                if (!p.CBImpression->isChecked())
                    Clic(p.CBImpression);
                p.EditMdpOuverture->clear();
                // keyClicks types ASCII only.
                p.EditMdpOuverture->insert(cas.MotDePasse);
                if (p.CB128->isChecked() != cas.Bits128)
                    Clic(p.CB128);
                Clic(p.BtnOK);
            });
        ASSERT_TRUE(QFileInfo::exists(fichier));
        EXPECT_NE(Outil(QStringLiteral("pdfinfo"), {fichier}).Code, 0);
        const QStringList mdp{QStringLiteral("-upw"), cas.MotDePasse};
        const QString chiffre = Info(fichier, QStringLiteral("Encrypted"), mdp);
        EXPECT_TRUE(chiffre.startsWith(u"yes")) << chiffre.toStdString();
        EXPECT_TRUE(chiffre.contains(QStringLiteral("algorithm:%1)").arg(QString::fromLatin1(cas.Algorithme))))
            << chiffre.toStdString();
        EXPECT_EQ(Info(fichier, QStringLiteral("Pages"), mdp), u"1");
        EXPECT_TRUE(chiffre.contains(u"print:yes copy:no")) << chiffre.toStdString();
    }
    TIniFile ini(NomFichierIni(4));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("WP-PDF"), QStringLiteral("enc2")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("WP-PDF"), QStringLiteral("enc2"), QStringLiteral("?")), QString());
    EXPECT_EQ(ini.ReadString(QStringLiteral("WP-PDF"), QStringLiteral("encry"), QString()), u"1");
    EXPECT_EQ(ini.ReadString(QStringLiteral("WP-PDF"), QStringLiteral("enc4"), QString()), u"1");
    EXPECT_EQ(Coffre.Secrets.value(QStringLiteral("WP-PDF/enc2")), u"sésame");
    QFile brut(NomFichierIni(4));
    ASSERT_TRUE(brut.open(QIODevice::ReadOnly));
    EXPECT_FALSE(brut.readAll().contains("s\xE9same"));
}

// PDF/A: version 1.4 with its identification and the author in the
// metadata, and never encrypted even when encryption is asked.
TEST_F(PDF, PdfA)
{
    auto c = Document(1);
    const QString fichier = Chemin(QStringLiteral("archive.pdf"));
    Imprimer(
        *c,
        [](TDlg114& dlg) {
            Clic(dlg.BtnPDF2);
            Clic(dlg.BtnPDF);
        },
        fichier, {},
        [](TWPPDFPropertyForm& p) {
            EXPECT_EQ(p.PC->currentWidget(), p.TSInformation);
            EXPECT_EQ(p.LabInfo1->text(), u"Producteur");
            EXPECT_EQ(p.LabInfo2->text(), u"Créateur");
            EXPECT_TRUE(p.EditProgramme->isReadOnly());
            p.EditSujet->clear();
            p.EditSujet->insert(QStringLiteral("Carte mère"));
            p.EditMotsCles->clear();
            QTest::keyClicks(p.EditMotsCles, QStringLiteral("alim; 5V"));
            p.PC->setCurrentWidget(p.TSGeneral);
            Clic(p.CBEncrypter);  // hidden page: set as the file may hold it
            Clic(p.CBPDFA);
            EXPECT_FALSE(p.PC->isTabVisible(p.PC->indexOf(p.TSSecurite)));
            Clic(p.BtnOK);
        });
    ASSERT_TRUE(QFileInfo::exists(fichier));
    EXPECT_EQ(Info(fichier, QStringLiteral("PDF version")), u"1.4");
    EXPECT_EQ(Info(fichier, QStringLiteral("Encrypted")), u"no");
    EXPECT_EQ(Info(fichier, QStringLiteral("Subject")), u"Carte mère");
    EXPECT_EQ(Info(fichier, QStringLiteral("Keywords")), u"alim; 5V");
    EXPECT_EQ(Info(fichier, QStringLiteral("Producer")), TWPPDFPrinter::Producteur());
    const QString meta = Outil(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), fichier}).Texte;
    EXPECT_TRUE(meta.contains(u"pdfaid:part=\"1\"")) << meta.toStdString();
    EXPECT_TRUE(meta.contains(QStringLiteral("<rdf:li>Dravolin ") + TexteVersion(VersionLogiciel)))
        << meta.toStdString();
    EXPECT_TRUE(meta.contains(u"Carte mère"));
    // The metadata stream is left unfiltered: readable in the file itself.
    QFile brut(fichier);
    ASSERT_TRUE(brut.open(QIODevice::ReadOnly));
    EXPECT_TRUE(brut.readAll().contains("pdfaid:part=\"1\""));
}

// A folder that refuses new files: a message naming the file, no file, no
// mail, nothing opened. A cancelled save dialog writes nothing either.
TEST_F(PDF, EcritureImpossibleEtAnnulation)
{
    auto c = Document(2);
    const QString dossier = Dossier(QStringLiteral("lecture_seule"));
    const QString fichier = dossier + QStringLiteral("/Plan.pdf");
    QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
        TSansPasseDroits sansDroits;
        if (!sansDroits.Actif())
            QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        ASSERT_TRUE(sansDroits.Actif()) << "the folder cannot be made read-only here";
        Imprimer(
            *c,
            [](TDlg114& dlg) {
                Clic(dlg.CB12);
                Clic(dlg.CB13);
                Clic(dlg.BtnPDF);
            },
            fichier);
    }
    QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Kind, mtError);
    EXPECT_TRUE(Messages.Messages[0].Texte.contains(fichier)) << Messages.Messages[0].Texte.toStdString();
    EXPECT_TRUE(QDir(dossier).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(Envois.empty());
    EXPECT_TRUE(Ouvreur.Urls.empty());

    Imprimer(
        *c, [](TDlg114& dlg) { Clic(dlg.BtnPDF); }, QString());
    EXPECT_EQ(NbSauvegardes, 2);
    EXPECT_TRUE(QDir(Chemin(QString())).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
}

// The settings: a first run without the section gets fast flate, TrueType
// fonts and an empty mode set, nothing else; every key goes back to the file,
// only when it exists; a password left in the file by an older version moves
// to the secret store and leaves the file.
TEST_F(PDF, Reglages)
{
    TCoffreMemoire& coffre = Coffre;
    const QString ini = Chemin(QStringLiteral("etat.ini"));
    TWPPDFPrinter p;
    p.Info.Author = QStringLiteral("garde");
    LireOptionsPDF(ini, QStringLiteral("WP-PDF"), p);
    EXPECT_EQ(p.Compression, 3);
    EXPECT_EQ(p.Modes, 0);
    EXPECT_EQ(p.Info.Author, u"garde");
    EXPECT_FALSE(EcrireOptionsPDF(ini, QStringLiteral("WP-PDF"), p));
    EXPECT_FALSE(QFileInfo::exists(ini));

    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[WP-PDF]\r\ncsm=1\r\npfam=2\r\nencry=1\r\nenc1c=1\r\nenc2=ancien\r\nenc3=droits\r\nfi1=x.pdf\r\n");
    }
    TWPPDFPrinter q;
    LireOptionsPDF(ini, QStringLiteral("WP-PDF"), q);
    EXPECT_EQ(q.Compression, 1);
    EXPECT_EQ(q.PDFAMode, 2);
    EXPECT_EQ(q.Encryption, wpEncryptFile | wpEnableCopying);
    EXPECT_EQ(q.UserPassword, u"ancien");
    EXPECT_EQ(q.OwnerPassword, u"droits");
    EXPECT_EQ(q.InputFile, u"x.pdf");
    EXPECT_EQ(coffre.Secrets.value(QStringLiteral("WP-PDF/enc2")), u"ancien");
    EXPECT_EQ(TIniFile(ini).ReadString(QStringLiteral("WP-PDF"), QStringLiteral("enc2"), QStringLiteral("?")),
              QString());

    q.UserPassword.clear();
    EXPECT_TRUE(EcrireOptionsPDF(ini, QStringLiteral("WP-PDF"), q));
    const QStringList cles = TIniFile(ini).ReadSection(QStringLiteral("WP-PDF"));
    for (const char* cle : {"csm",   "esm",   "pm",    "fm",    "ct",    "co",    "cjpg",  "cidf",  "pfam",
                            "cbtto", "info1", "info2", "info3", "info4", "info5", "encry", "enc1a", "enc1b",
                            "enc1c", "enc1d", "enc2",  "enc3",  "enc4",  "fi1",   "fi2"})
        EXPECT_TRUE(cles.contains(QString::fromLatin1(cle), Qt::CaseInsensitive)) << cle;
    EXPECT_FALSE(coffre.Secrets.contains(QStringLiteral("WP-PDF/enc2")));
    EXPECT_EQ(coffre.Secrets.value(QStringLiteral("WP-PDF/enc3")), u"droits");
    TWPPDFPrinter r;
    LireOptionsPDF(ini, QStringLiteral("WP-PDF"), r);
    EXPECT_EQ(r.OwnerPassword, u"droits");
    EXPECT_EQ(r.Encryption, q.Encryption);

    TWPPDFProperties sans;
    EXPECT_THROW(sans.Execute(0), EDravolin);
}

namespace {

/// The first page as a picture (pdftoppm, 100 dpi); null when it cannot be
/// made.
QImage PagePdf(const QString& fichier)
{
    const QString png = fichier + QStringLiteral("-page");
    Outil(QStringLiteral("pdftoppm"),
          {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
           QStringLiteral("1"), QStringLiteral("-singlefile"), QStringLiteral("-png"), fichier, png});
    return QImage(png + QStringLiteral(".png"));
}

}  // namespace

// The texts drawn in the symbol fonts are copied and found in the PDF as the
// Ohm, Sigma and Phi signs the page shows, in both fonts, in a bold style, and
// on both routes that write a PDF: the PDF button and a print job Qt sends to
// a file. A text in Arial keeps its pound sign.
TEST_F(PDF, LesTextesDesPolicesSymboleSeLisentCommeLaPageLesMontre)
{
    TSchema s;
    TFolio* f = essai::AjouterFolio(s, QStringLiteral("Feuille1"));
    f->DimFormat = ftA4;
    f->AffecterDimPage();
    f->CalculerDimTravail();
    f->CalculerCadreRepere();
    TSymbole* sym = essai::AjouterSymbole(s, 0, TPoint(5000, 5000), QStringLiteral("R\u00A7\u2021"));
    sym->Champ[1].Visible = true;
    sym->Champ[1].Pos = TPoint(5400, 4500);
    sym->Champ[1].Police.Nom = QStringLiteral("Arial ferolane indice");
    sym->Champ[1].Police.Style = fsBold;
    sym->Champ[2].Text = QStringLiteral("4k7\u00A3");
    sym->Champ[2].Visible = true;
    sym->Champ[2].Pos = TPoint(5400, 5500);
    sym->Champ[2].Police.Nom = QStringLiteral("Arial ferolane");
    essai::AjouterTexte(s, 0, TPoint(2000, 2000), QStringLiteral("Prix \u00A312"));
    const QString chemin = Chemin(QStringLiteral("signes.dv5"));
    s.FileName = chemin;
    s.EcrireFichier();
    auto c = Creer(3, chemin);

    const QString pdf = Chemin(QStringLiteral("signes.pdf"));
    Imprimer(
        *c, [](TDlg114& dlg) { Clic(dlg.BtnPDF); }, pdf);
    Essai.Dossier = Dossier(QStringLiteral("travaux"));
    Imprimer(
        *c, [](TDlg114& dlg) { Clic(dlg.BtnPrint); }, QString());
    ASSERT_EQ(Essai.Fichiers.size(), 1);
    for (const QString& fichier : {pdf, Essai.Fichiers[0]}) {
        SCOPED_TRACE(fichier.toStdString());
        const QString texte = TextePage(fichier, 1);
        EXPECT_TRUE(texte.contains(u"4k7\u03A9")) << texte.toStdString();
        EXPECT_TRUE(texte.contains(u"R\u03A3\u03A6")) << texte.toStdString();
        EXPECT_TRUE(texte.contains(u"Prix \u00A312")) << texte.toStdString();
        EXPECT_FALSE(texte.contains(QChar(0x2021)) || texte.contains(QChar(0x00A7))) << texte.toStdString();
    }
}

// The text layer is mended after Qt drew the page, which stays as Qt drew it:
// the same picture, only what is read from it changes. A run of characters
// Qt writes as one range of its map is mended in its middle; a PDF without
// the symbol fonts is left byte for byte.
TEST(PDFSignes, LaPageResteCelleQueQtDessine)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString qt = dossier.filePath(QStringLiteral("qt.pdf"));
    const QString arial = dossier.filePath(QStringLiteral("arial.pdf"));
    const auto ecrire = [](const QString& fichier, bool symboles) {
        QPdfWriter w(fichier);
        QPainter p(&w);
        QFont police(QStringLiteral("Arial"));
        police.setPixelSize(300);
        if (symboles) {
            QFont symbole(QStringLiteral("Arial ferolane"));
            symbole.setPixelSize(300);
            p.setFont(symbole);
            p.drawText(300, 600, QStringLiteral("\u00A1\u00A2\u00A3\u00A4\u00A5\u00A6\u00A7\u00A8\u00A9\u00AA\u00AB"));
            symbole.setFamily(QStringLiteral("Arial ferolane indice"));
            symbole.setItalic(true);
            p.setFont(symbole);
            p.drawText(300, 1200, QStringLiteral("R\u2021 10\u00A3"));
        }
        p.setFont(police);
        p.drawText(300, 1800, QStringLiteral("Prix \u00A312 \u00A7 4"));
    };
    ecrire(qt, true);
    ecrire(arial, false);
    const QString mende = dossier.filePath(QStringLiteral("mende.pdf"));
    ASSERT_TRUE(QFile::copy(qt, mende));
    TexteSignesFichierPdf(mende);

    const QString texte = TextePage(mende, 1);
    EXPECT_TRUE(texte.contains(u"\u00A1\u00A2\u03A9\u00A4\u00A5\u00A6\u03A3\u00A8\u00A9\u00AA\u00AB"))
        << texte.toStdString();
    EXPECT_TRUE(texte.contains(u"R\u03A6 10\u03A9")) << texte.toStdString();
    EXPECT_TRUE(texte.contains(u"Prix \u00A312 \u00A7 4")) << texte.toStdString();
    const QImage avant = PagePdf(qt);
    ASSERT_FALSE(avant.isNull());
    EXPECT_TRUE(PagePdf(mende) == avant) << "the page changed";

    QFile f(arial);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    f.close();
    TexteSignesFichierPdf(arial);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), octets);
}

// Sheet file names: the chosen path without its extension, two digits.
TEST(NomFichierPDF, Feuilles)
{
    EXPECT_EQ(TDlg114::NomFichierFeuillePDF(QStringLiteral("/a/Plan.pdf"), 2), u"/a/Plan - Feuille 03.pdf");
    EXPECT_EQ(TDlg114::NomFichierFeuillePDF(QStringLiteral("/a/Plan.pdf"), 11), u"/a/Plan - Feuille 12.pdf");
}

// Pictures for a person to look at: the page "PDF" of the print dialog, the
// advanced properties on "Sécurité", and a written page rendered by pdftoppm.
// Written only when DRAVOLIN_CAPTURE names a folder (run under xvfb-run -a -s
// "-screen 0 1600x1000x24").
TEST_F(PDF, Captures)
{
    const QString dossier = qEnvironmentVariable("DRAVOLIN_CAPTURE");
    if (dossier.isEmpty())
        GTEST_SKIP() << "DRAVOLIN_CAPTURE names no folder";
    QDir().mkpath(dossier);
    const QString doc = Chemin(QStringLiteral("bureau.dv5"));
    EcrireDocument(doc, 2);
    auto c = Creer(3, doc);
    ChoixDirect = true;
    const QString pdf = Chemin(QStringLiteral("capture.pdf"));
    Imprimer(
        *c,
        [&](TDlg114& dlg) {
            Clic(dlg.RB7);
            dlg.PC->SelectionnerTabSheet(4);
            QApplication::processEvents();
            EXPECT_TRUE(dlg.grab().save(dossier + QStringLiteral("/pdf_page.png")));
            Clic(dlg.BitBtn1);
            Clic(dlg.BtnPDF);
        },
        pdf, {},
        [&](TWPPDFPropertyForm& p) {
            p.PC->setCurrentWidget(p.TSSecurite);
            QApplication::processEvents();
            EXPECT_TRUE(p.grab().save(dossier + QStringLiteral("/pdf_proprietes.png")));
            Clic(p.BtnFermer);
        });
    ASSERT_TRUE(QFileInfo::exists(pdf));
    QFile::remove(dossier + QStringLiteral("/pdf_bureau.pdf"));
    QFile::copy(pdf, dossier + QStringLiteral("/pdf_bureau.pdf"));
    Outil(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                       QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                       QStringLiteral("1"), pdf, dossier + QStringLiteral("/pdf_rendu")});
}
