/*
 * Supplies the queue objects that the component runtime hands out for the plot queue's class while
 * a KFakePrintQueue lives. The constructor registers a class factory that holds the shared State.
 * Each CreateInstance makes a FakeQueue over that same State, so every queue a caller obtains
 * reads and writes one set of jobs, answers and recorded calls. Both classes count references
 * atomically and delete themselves at zero. The destructor revokes the registration, and State
 * releases the jobs it still holds once its last owner drops it.
 */
#include "core/testing/kfakeprintqueue.h"

#include <atomic>

#include "platform/component/iclassfactory.h"
#include "platform/component/kcomruntime.h"
#include "plotserver/interfaces/vzplotids.h"

namespace {

// Answers from the values held in State and appends each play, print and page-count request to it;
// calls with nothing to record or answer succeed without effect.
class FakeQueue final : public IIPrintManage {
public:
    explicit FakeQueue(std::shared_ptr<KFakePrintQueue::State> state) : m_state(std::move(state)) {}

    HRESULT QueryInterface(const KGuid& iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        // Only IUnknown, IDispatch and the queue's own interface resolve; each returns the same
        // pointer with one reference added for the caller.
        if (iid != IID_IUnknown && iid != IID_IDispatch && iid != IIPrintManage::Iid) {
            return E_NOINTERFACE;
        }
        *object = static_cast<IIPrintManage*>(this);
        AddRef();
        return S_OK;
    }
    uint32_t AddRef() override { return ++m_references; }
    // The count starts at one for the creator, so the object deletes itself when the last holder
    // releases it.
    uint32_t Release() override {
        const uint32_t left = --m_references;
        if (left == 0) delete this;
        return left;
    }
    HRESULT GetTypeInfoCount(uint32_t* count) override {
        *count = 0;
        return S_OK;
    }
    // No type information is offered: the count is zero and the dispatch calls report not
    // implemented.
    HRESULT GetTypeInfo(uint32_t, const KTypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(const char* const*, uint32_t, int32_t*) override { return E_NOTIMPL; }
    HRESULT Invoke(int32_t, uint16_t, std::vector<KVariant>&, KVariant*) override {
        return E_NOTIMPL;
    }

    HRESULT get_Name(std::string* value) override {
        value->clear();
        return S_OK;
    }
    HRESULT put_Name(const char*) override { return S_OK; }
    HRESULT get_Count(int32_t* value) override {
        *value = static_cast<int32_t>(m_state->jobs.size());
        return S_OK;
    }
    HRESULT put_Count(int32_t) override { return E_NOTIMPL; }
    // State owns one reference per job: the replaced job's reference is dropped, and the new
    // file's reference is taken over as given, with no AddRef.
    HRESULT SetAt(int32_t index, IIPrintFile* file) override {
        if (!Valid(index)) return E_INVALIDARG;
        m_state->jobs[index]->Release();
        m_state->jobs[index] = file;
        return S_OK;
    }
    // Hands back the stored pointer without adding a reference; an index out of range, such as 2
    // with two jobs, yields null and E_INVALIDARG.
    HRESULT GetAt(int32_t index, IIPrintFile** file) override {
        *file = Valid(index) ? m_state->jobs[index] : nullptr;
        return *file ? S_OK : E_INVALIDARG;
    }
    // Takes over the caller's reference instead of adding one; a null file is refused.
    HRESULT Add(IIPrintFile* file) override {
        if (!file) return E_POINTER;
        m_state->jobs.push_back(file);
        return S_OK;
    }
    HRESULT RemoveAt(int32_t index) override {
        if (!Valid(index)) return E_INVALIDARG;
        m_state->jobs[index]->Release();
        // The job is released before it is erased, and later jobs shift down: removing index 0 of
        // three leaves the former 1 and 2 at 0 and 1.
        m_state->jobs.erase(m_state->jobs.begin() + index);
        return S_OK;
    }
    HRESULT RemoveAll() override {
        while (!m_state->jobs.empty()) RemoveAt(0);
        return S_OK;
    }
    // Records the index whatever it is, even out of range, and returns whatever result the test
    // put in State, so a test can make playing fail.
    HRESULT Play(int32_t index) override {
        m_state->played.push_back(index);
        return static_cast<HRESULT>(m_state->playResult);
    }
    HRESULT Pause(int32_t) override { return S_OK; }
    HRESULT Stop(int32_t) override { return S_OK; }
    HRESULT get_Scale(double* value) override {
        *value = m_state->scale;
        return S_OK;
    }
    HRESULT put_Scale(double value) override {
        m_state->scale = value;
        return S_OK;
    }
    HRESULT get_XOffset(int32_t* value) override {
        *value = static_cast<int32_t>(m_state->xOffset);
        return S_OK;
    }
    HRESULT put_XOffset(int32_t value) override {
        m_state->xOffset = value;
        return S_OK;
    }
    HRESULT get_YOffset(int32_t* value) override {
        *value = static_cast<int32_t>(m_state->yOffset);
        return S_OK;
    }
    HRESULT put_YOffset(int32_t value) override {
        m_state->yOffset = value;
        return S_OK;
    }
    HRESULT get_FontSize(int32_t* value) override {
        *value = static_cast<int32_t>(m_state->fontSize);
        return S_OK;
    }
    HRESULT put_FontSize(int32_t value) override {
        m_state->fontSize = value;
        return S_OK;
    }
    HRESULT EditPOLT() override {
        ++m_state->setups;
        return S_OK;
    }
    HRESULT GetPage(int32_t* length, int32_t* width) override {
        *length = static_cast<int32_t>(m_state->pageLength);
        *width = static_cast<int32_t>(m_state->pageWidth);
        return S_OK;
    }
    HRESULT GetPageNum(IIPrintFile*, int32_t* across, int32_t* down) override {
        *across = static_cast<int32_t>(m_state->pagesAcross);
        *down = static_cast<int32_t>(m_state->pagesDown);
        return S_OK;
    }
    HRESULT GetCurrPOLT(int32_t* value) override {
        *value = 0;
        return S_OK;
    }
    HRESULT PrintHP(int32_t hdc, int32_t index, int32_t width, int32_t height) override {
        m_state->printed.push_back({hdc, index, width, height});
        return S_OK;
    }
    HRESULT GetHPPageNum(IIPrintFile* file, int32_t width, int32_t height,
                         int32_t* pages) override {
        // The device handle is recorded as 0; the answer is State's printerPages, whatever the
        // size asked.
        m_state->counted.push_back({0, file ? 1 : 0, width, height});
        *pages = static_cast<int32_t>(m_state->printerPages);
        return S_OK;
    }
    HRESULT get_FontFixed(int32_t* value) override {
        *value = static_cast<int32_t>(m_state->fontFixed);
        return S_OK;
    }
    HRESULT put_FontFixed(int32_t value) override {
        m_state->fontFixed = value;
        return S_OK;
    }
    HRESULT get_FontSizeMin(int32_t* value) override {
        *value = static_cast<int32_t>(m_state->fontSizeMin);
        return S_OK;
    }
    HRESULT put_FontSizeMin(int32_t value) override {
        m_state->fontSizeMin = value;
        return S_OK;
    }

private:
    // Private, so a queue can only be ended through Release.
    ~FakeQueue() = default;
    bool Valid(int32_t index) const {
        return index >= 0 && static_cast<size_t>(index) < m_state->jobs.size();
    }

    std::shared_ptr<KFakePrintQueue::State> m_state;
    std::atomic<uint32_t> m_references{1};
};

class FakeQueueFactory final : public IClassFactory {
public:
    explicit FakeQueueFactory(std::shared_ptr<KFakePrintQueue::State> state)
        : m_state(std::move(state)) {}

    HRESULT QueryInterface(const KGuid& iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IClassFactory) return E_NOINTERFACE;
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    uint32_t AddRef() override { return ++m_references; }
    uint32_t Release() override {
        const uint32_t left = --m_references;
        if (left == 0) delete this;
        return left;
    }
    // Aggregation is refused. The new queue starts with one reference, QueryInterface adds the
    // caller's and Release drops the creator's: on success the caller holds the only reference,
    // and on an unknown interface the queue is deleted at once.
    HRESULT CreateInstance(IUnknown* outer, const KGuid& iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        auto* queue = new FakeQueue(m_state);
        const HRESULT result = queue->QueryInterface(iid, object);
        queue->Release();
        return result;
    }
    HRESULT LockServer(bool) override { return S_OK; }

private:
    ~FakeQueueFactory() = default;

    std::shared_ptr<KFakePrintQueue::State> m_state;
    std::atomic<uint32_t> m_references{1};
};

}  // namespace

// Drops the one reference kept for each job still queued; runs once the KFakePrintQueue and every
// factory and queue sharing this State have let go.
KFakePrintQueue::State::~State() {
    for (IIPrintFile* job : jobs) job->Release();
}

KFakePrintQueue::KFakePrintQueue() : m_state(std::make_shared<State>()) {
    auto* factory = new FakeQueueFactory(m_state);
    // The cookie written here is what the destructor passes back to revoke this registration.
    CoRegisterClassObject(CLSID_IPrintManage, factory, &m_cookie);
    factory->Release();  // the runtime holds it now
}

KFakePrintQueue::~KFakePrintQueue() { CoRevokeClassObject(m_cookie); }
