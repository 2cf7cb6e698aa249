/*
 * Dispatches command ids to handlers kept in two tables, one for running commands and one for
 * updating their items. The add methods fill the tables, and OnCmdMsg searches them in order of
 * registration. A false result tells the caller that the command is still open for another target.
 */
#include "fw/CCmdTarget.h"

#include "fw/CCmdUI.h"

namespace fw {

bool CCmdTarget::OnCmdMsg(int id, CmdCode code, CCmdUI* ui)
{
    if (code == CmdCode::Update) {
        for (const UpdateEntry& entry : m_updates) {
            if (id < entry.first || id > entry.last)
                continue;
            entry.handler(ui);
            // The first entry whose range holds the id decides for this target: if it declines,
            // later update entries are not tried.
            return !ui->takeContinueRouting();
        }
        return false;
    }
    for (const CommandEntry& entry : m_commands) {
        if (id < entry.first || id > entry.last)
            continue;
        // Answered from the range alone, so a handler that would decline when run still counts.
        if (code == CmdCode::HasHandler)
            return true;
        // Unlike an update, a declined command goes on to later entries of the same table.
        if (entry.handler(id))
            return true;
    }
    return false;
}

void CCmdTarget::addCommand(int id, std::function<void()> handler)
{
    // The wrapper answers true because a handler without a result cannot decline.
    m_commands.push_back({id, id, [handler = std::move(handler)](int) {
                              handler();
                              return true;
                          }});
}

void CCmdTarget::addCommandRange(int first, int last, std::function<void(int id)> handler)
{
    m_commands.push_back({first, last, [handler = std::move(handler)](int id) {
                              handler(id);
                              return true;
                          }});
}

void CCmdTarget::addCommandEx(int id, std::function<bool(int id)> handler)
{
    m_commands.push_back({id, id, std::move(handler)});
}

void CCmdTarget::addUpdate(int id, std::function<void(CCmdUI*)> handler)
{
    addUpdateRange(id, id, std::move(handler));
}

void CCmdTarget::addUpdateRange(int first, int last, std::function<void(CCmdUI*)> handler)
{
    m_updates.push_back({first, last, std::move(handler)});
}

} // namespace fw
