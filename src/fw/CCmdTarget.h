#ifndef KVX_FW_CCMDTARGET_H
#define KVX_FW_CCMDTARGET_H

#include <functional>
#include <vector>

namespace fw {

class CCmdUI;

/// What a command target is asked.
enum class CmdCode {
    /// Run the command.
    Command,
    /// Update the command's menu item or toolbar button (the CCmdUI argument).
    Update,
    /// Only tell whether a command handler exists; run nothing.
    HasHandler,
};

/// An object that takes part in command routing: it holds tables of command handlers and
/// update handlers, registered by id or id range in the constructor of the derived class,
/// and OnCmdMsg() offers a command to them and then to the targets it routes to. Routing of
/// a frame: active view, its document, the frame itself, the application.
class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    /// Offers command `id` with `code` to this target and to the targets it routes to.
    /// True when one of them handled it. This base offers it to the target's own tables only.
    virtual bool OnCmdMsg(int id, CmdCode code, CCmdUI* ui);

protected:
    void addCommand(int id, std::function<void()> handler);
    /// A handler for the ids first..last that receives the id.
    void addCommandRange(int first, int last, std::function<void(int id)> handler);
    /// A handler that may decline: when it returns false the command goes on routing.
    void addCommandEx(int id, std::function<bool(int id)> handler);
    /// An update handler; it may call CCmdUI::ContinueRouting() to decline.
    void addUpdate(int id, std::function<void(CCmdUI*)> handler);
    void addUpdateRange(int first, int last, std::function<void(CCmdUI*)> handler);

private:
    struct CommandEntry {
        int first;
        int last;
        std::function<bool(int)> handler;
    };
    struct UpdateEntry {
        int first;
        int last;
        std::function<void(CCmdUI*)> handler;
    };

    std::vector<CommandEntry> m_commands;
    std::vector<UpdateEntry> m_updates;
};

} // namespace fw

#endif
