// A unit that keeps every rule. "namespace {" and "using namespace std;" in comments,
/* and in a block comment: namespace {
   using namespace std; int emit = 0; */
#include <QObject>
#define BLOCK(x) { x }

PX_IMPLEMENT_SERIAL(Station, 1)
namespace { namespace PX_UNIT_ID {

using Count = int;
using namespace std::literals;

const char* kText = "namespace { using namespace std; emit(";
const char* kRaw = R"x(a raw text
namespace {
using namespace std; int slots; )x";
const char kBrace = '{';
const char kQuote = '\'';
constexpr int kMany = 1'000'000;
static int counted() { return 1; }

}}  // namespace

static_assert(PX_UNIT_ID::kMany > 0);

class Station : public QObject {
    Q_OBJECT
    using Base = QObject;
    static int stations;

public:
    void ring() {
        using std::swap;
        static int rings = 0;
        emit rang(1);
        if (PX_UNIT_ID::kMany) emit this->rang(2);
    }

signals:
    void rang(int times);

public slots:
    void answer() {}
};

extern "C" {
int clean_entry(void) { return PX_UNIT_ID::kBrace; }
}
