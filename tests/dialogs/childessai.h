#pragma once

#include "dialogs/childdialogue.h"
#include "schematic/schema.h"

#include "schematic/schemaessai.h"

#include <QStringList>
#include <vector>

/// An editor window as the dialogs see it, recording the calls in order:
/// "Sauver: <operation>", "FichierSale", "InitTool". Each snapshot keeps the
/// document's lines as they were when it was asked for, so a test sees that
/// it came before the change.
class TChildEssai final : public IChildDialogue
{
public:
    explicit TChildEssai(TSchema& ASch) : Sch(ASch) {}

    void Sauver(const QString& AOperation) override
    {
        Appels << QStringLiteral("Sauver: ") + AOperation;
        Instantanes.push_back(essai::Lignes(Sch));
    }
    void FichierSale() override { Appels << QStringLiteral("FichierSale"); }
    void InitTool() override { Appels << QStringLiteral("InitTool"); }

    TSchema& Sch;
    QStringList Appels;
    std::vector<QStringList> Instantanes;
};
