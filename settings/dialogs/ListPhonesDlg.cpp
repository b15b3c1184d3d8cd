#include "settings/dialogs/ListPhonesDlg.h"

#include "gui/PhoneText.h"
#include "gui/ReportView.h"
#include "res/ListPhonesDialogResource.h"

#include <QCoreApplication>
#include <QTreeWidget>
#include <algorithm>
#include <string_view>
#include <vector>

using namespace list_phones_ids;

namespace {

// The headings of kPhoneListColumns, as the catalogue knows them.
constexpr const char* kHeadings[] = {
    QT_TRANSLATE_NOOP("CListPhonesDlg", "IP Address"),
    QT_TRANSLATE_NOOP("CListPhonesDlg", "Mac Address"),
    QT_TRANSLATE_NOOP("CListPhonesDlg", "Type & Version"),
    QT_TRANSLATE_NOOP("CListPhonesDlg", "IP Type"),
    QT_TRANSLATE_NOOP("CListPhonesDlg", "Protocol"),
    QT_TRANSLATE_NOOP("CListPhonesDlg", "Phone Number"),
    QT_TRANSLATE_NOOP("CListPhonesDlg", "Log on"),
    QT_TRANSLATE_NOOP("CListPhonesDlg", "Busy"),
};

// Compares the headings with those of kPhoneListColumns at compile time. They are repeated in this
// file because QT_TRANSLATE_NOOP needs literals, while the widths are taken from kPhoneListColumns
// by the same index.
constexpr bool HeadingsAreTheColumns() {
    // Tested first, so that the loop cannot index past the end of kHeadings.
    if (std::size(kHeadings) != kPhoneListColumns.size())
        return false;
    for (std::size_t i = 0; i < kPhoneListColumns.size(); ++i)
        if (std::string_view(kHeadings[i]) != kPhoneListColumns[i].heading)
            return false;
    return true;
}
static_assert(HeadingsAreTheColumns(), "the dialog shows the columns of the phone list");

std::vector<ReportColumn> Columns() {
    std::vector<ReportColumn> columns;
    for (std::size_t i = 0; i < kPhoneListColumns.size(); ++i)
        columns.push_back({QCoreApplication::translate("CListPhonesDlg", kHeadings[i]),
                           kPhoneListColumns[i].width});
    return columns;
}

} // namespace

CListPhonesDlg::CListPhonesDlg(IProfile& profile, IPrompt& prompt, QWidget* parent)
    : CDialog(kListPhonesDialogTemplate, prompt, parent), m_list(Item<QTreeWidget>(IDC_PHONE_LIST)),
      m_profile(profile), m_bridge(*this) {
    MapClicked(IDC_REFRESH, [this] { OnRefresh(); });
    // The columns keep their widths: the list, and the dialog with it, grows to show them
    // all, the buttons staying where they are.
    const int extra = ReportWidthForColumns(*m_list, Columns()) - m_list->width();
    if (extra > 0) {
        m_list->resize(m_list->width() + extra, m_list->height());
        setFixedSize(width() + extra, height());
    }
}

CListPhonesDlg::~CListPhonesDlg() = default;

void CListPhonesDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetGridLinesAndFullRowSelect(*m_list);
    InsertReportColumns(*m_list, Columns());
    StartDiscovery();
}

void CListPhonesDlg::StartDiscovery() {
    m_ports = DiscoveryPortsFromProfile(m_profile);
    m_discovery =
        std::make_unique<CPhoneDiscovery>(&m_bridge, ComputerAddresses(m_profile), m_ports);
    // A failed probe is told but does not end the dialog, so "Refresh" can try again.
    if (!m_discovery->Start())
        Prompt().MessageBox(ProbeFailedText(m_ports.probe));
    for (std::uint16_t port : m_discovery->FailedListeners())
        Prompt().MessageBox(ListenerFailedText(port));
}

void CListPhonesDlg::Probe() {
    // m_discovery is null before StartDiscovery and after done; then no probe is sent and no
    // message appears.
    if (m_discovery && !m_discovery->Probe())
        Prompt().MessageBox(ProbeFailedText(m_ports.probe));
}

void CListPhonesDlg::OnMessage(ThreadMessage& message) {
    if (message.message != WM_UDP_DATA)
        return;
    // Takes the smaller of the two lengths, so decoding stays within the bytes held: a size of 600
    // with 512 bytes of data gives 512.
    const std::size_t length = std::min(message.size, message.data.size());
    // A datagram that does not decode as a phone's answer is dropped without a message.
    if (std::optional<PhoneAnswer> answer = DecodePhoneAnswer(message.data.data(), length))
        AddAnswer(*answer);
}

void CListPhonesDlg::AddAnswer(const PhoneAnswer& answer) {
    if (static_cast<std::size_t>(m_list->topLevelItemCount()) >= kPhoneListRowLimit)
        return;
    const std::array<std::string, 8> texts = answer.Columns();
    auto* row = new QTreeWidgetItem;
    for (int column = 0; column < static_cast<int>(texts.size()); ++column) {
        row->setText(column, PhoneTextToUi(texts[static_cast<std::size_t>(column)]));
        row->setTextAlignment(column, Qt::AlignCenter);
    }
    m_list->addTopLevelItem(row);
}

void CListPhonesDlg::OnRefresh() {
    m_list->clear();
    m_list->repaint(); // empty before the probe holds the thread for its moment
    Probe();
}

void CListPhonesDlg::OnOK() {
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    m_address = selected.isEmpty() ? std::string() : selected.first()->text(0).toStdString();
    EndDialog(IDOK);
}

void CListPhonesDlg::done(int result) {
    // Stops the discovery when the dialog ends and not at its destruction, because the object
    // lives on until RunListPhonesDialog has read the address.
    m_discovery.reset();
    CDialog::done(result);
}

std::optional<std::string> RunListPhonesDialog(IProfile& profile, IPrompt& prompt,
                                               QWidget* parent) {
    CListPhonesDlg dlg(profile, prompt, parent);
    if (dlg.DoModal() != IDOK)
        return std::nullopt;
    return dlg.ChosenAddress();
}
