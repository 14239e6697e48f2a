#pragma once

/// Makes AfficherMessageDlg show a modal QMessageBox. Called once at start-up
/// by the application; tests install their own sink instead.
void InstallerMessagesGui();
