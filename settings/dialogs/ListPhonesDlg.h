// CListPhonesDlg (dialog 136, "List Phones"): the phones on the local network, one row per
// answer to the discovery probe, sorted by the text of the address. The dialog listens on
// both answer ports from its start to its end, probes once at start and once for each
// "Refresh" (which empties the list first), and OK hands back the address of the selected
// row. A phone that answers on both ports, or twice, is listed as often.
//
// Threads: the listeners' IO threads post each datagram to the dialog's CGuiThreadBridge,
// which hands it to OnMessage on the GUI thread; only that thread touches the list. The
// listeners are left before the bridge goes, so nothing posts to a bridge that is gone.
#pragma once

#include "discovery/PhoneDiscovery.h"
#include "gui/Dialog.h"
#include "gui/GuiThreadBridge.h"
#include "platform/threads/MessageThread.h"

#include <memory>
#include <optional>
#include <string>

class IProfile;
class QTreeWidget;

class CListPhonesDlg : public CDialog, private IThreadWindow {
public:
    // The ports and this computer's addresses are read from profile when the dialog starts
    // (DiscoveryPortsFromProfile, ComputerAddresses).
    CListPhonesDlg(IProfile& profile, IPrompt& prompt, QWidget* parent);
    ~CListPhonesDlg() override;

    // Column 0 of the row that was selected when OK ended the dialog; empty when none was.
    const std::string& ChosenAddress() const { return m_address; }

    // However the dialog ends, both listeners are left.
    void done(int result) override;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    // Opens the two listeners and sends the first probe; a probe that could not be sent and
    // a port that cannot be listened on are told (the list would stay empty without a word).
    virtual void StartDiscovery();
    // Appends the answer's row; the list puts it in its place by the address text.
    void AddAnswer(const PhoneAnswer& answer);

private:
    void OnMessage(ThreadMessage& message) override;
    void Probe();
    void OnRefresh();

    QTreeWidget* m_list;
    std::string m_address;
    IProfile& m_profile;
    DiscoveryPorts m_ports;
    CGuiThreadBridge m_bridge;                    // made before the discovery that posts to it
    std::unique_ptr<CPhoneDiscovery> m_discovery; // from the dialog's start to its end
};

// Runs the dialog modally over parent: the chosen address text when it ends with OK (empty
// when no row was selected), nothing when it was cancelled.
std::optional<std::string> RunListPhonesDialog(IProfile& profile, IPrompt& prompt, QWidget* parent);
