/*
 * Turns the repository's calls into HTTP requests under the company's work-orders path and decodes
 * the answers. Each public method copies the company id and the request functions into a Calls
 * value and hands it to a coroutine that sends and decodes. That task is then wrapped for its
 * failures: guardedRead maps them, guardedWrite also marks a write whose outcome is unknown.
 * getById does its own mapping, because a 404 is an answer there. No method changes the members,
 * so overlapping calls share nothing that moves.
 */
#include "features/work_orders/data/repositories/api_work_order_repository.h"

#include "core/utils/api_path.h"
#include "core/utils/cursor_paging.h"
#include "core/utils/failures.h"
#include "core/utils/json_fields.h"
#include "core/utils/write_outcome.h"
#include "features/work_orders/data/repositories/work_order_bodies.h"
#include "features/work_orders/domain/models/work_order_write_uncertain.h"

using namespace Qt::StringLiterals;

namespace tavrino {

namespace {

// What each call copies before its first suspension, so the repository may go while it runs.
struct Calls {
    QString companyId;
    ApiRequest request;
    BinaryRequest binaryRequest;

    ApiPath base() const { return ApiPath::company(companyId).add(u"work-orders"); }
    // Built inside the task, so that an empty id fails there before anything is sent.
    QString order(const QString &id, QStringView tail = {}) const
    {
        const ApiPath path = base().id(id);
        return (tail.isEmpty() ? path : path.add(tail)).toString();
    }
    // Addresses something that belongs to an order: part "payments" with tail "void" ends in
    // payments, the payment's id, void. Without a tail the path stops at the second id.
    QString orderPart(
        const QString &id, QStringView part, const QString &partId, QStringView tail = {}) const
    {
        const ApiPath path = base().id(id).add(part).id(partId);
        return (tail.isEmpty() ? path : path.add(tail)).toString();
    }
};

// The common check before decoding: an absent answer and JSON of another kind, such as a bare
// array, both end in a FormatFailure. The name opens its message, so it has to be a text fit for
// the user.
QJsonObject answerObject(const JsonAnswer &answer, const QString &name)
{
    if (!answer || !answer->isObject())
        throw FormatFailure(name + u" yanıtı bir JSON nesnesi değil"_s);
    return answer->toObject();
}

// For writes this runs inside the guarded task, so an answer that can't be decoded also passes
// through guardedWrite, although the server has already replied.
WorkOrder decodeOrder(const JsonAnswer &answer)
{
    return WorkOrder::fromJson(answerObject(answer, u"İş emri"_s));
}

// For answers that wrap their list in an object under "items". The entries keep the server's
// order, and one that fails to decode fails the whole list, since nothing is caught here.
template <typename T> QList<T> entriesOf(const JsonAnswer &answer, const QString &name)
{
    const QJsonObject object = answerObject(answer, name);
    const JsonFields fields(object, name);
    QList<T> entries;
    for (const QJsonObject &element :
        objectsOf(fields, fields.optionalArray(u"items"_s), u"items"_s))
        entries.append(T::fromJson(element));
    return entries;
}

// The one way out for JSON requests. Calls is taken by value so that the request function lives in
// this coroutine's frame until the answer is there. Reads and deletes send no body.
QCoro::Task<JsonAnswer> send(
    Calls calls, QString method, QString path, std::optional<QJsonObject> body = std::nullopt)
{
    QCoro::Task<JsonAnswer> call
        = calls.request(std::move(method), std::move(path), std::move(body));
    co_return co_await std::move(call);
}

// A write: mapped like every call, and marked when its outcome is unknown.
template <typename T> QCoro::Task<T> guardedWrite(QCoro::Task<T> call)
{
    // Kept past the handler because the same failure is needed twice: first to judge whether the
    // server may have acted, then to be mapped.
    std::exception_ptr failure;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(call);
            co_return;
        } else {
            co_return co_await std::move(call);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Asked of the raw failure, before the mapping can put another exception with a text for the
    // user in its place.
    const bool uncertain = mayHaveReachedServer(failure);
    std::exception_ptr mapped;
    // The mapping reports by throwing, so its result is caught here and held until it is known
    // whether it must be wrapped.
    try {
        ApiWorkOrderRepository::failureMapping().rethrow(failure);
    } catch (...) {
        mapped = std::current_exception();
    }
    if (uncertain) {
        try {
            std::rethrow_exception(mapped);
        } catch (const Failure &shown) {
            // Keeps the mapped texts but changes the type, which is how a caller tells this case
            // apart. The catch-all below doesn't catch this throw, as handlers of one try block
            // don't guard each other; it only lets a mapped exception that is no Failure fall
            // through to the plain rethrow.
            throw WorkOrderWriteUncertain(shown.message(), shown.text());
        } catch (...) {
        }
    }
    std::rethrow_exception(mapped);
}

// Not a coroutine itself, it only passes the task on. Reads need no mark for an unknown outcome,
// since repeating one changes nothing.
template <typename T> QCoro::Task<T> guardedRead(QCoro::Task<T> call)
{
    return guarded(ApiWorkOrderRepository::failureMapping(), std::move(call));
}

QCoro::Task<QList<WorkOrder>> listCall(Calls calls, bool includeArchived)
{
    // The parameter is sent only when archived orders are wanted; otherwise the query says nothing
    // about them.
    QStringList fixed;
    if (includeArchived)
        fixed.append(u"includeArchived=true"_s);
    QCoro::Task<QList<WorkOrder>> pages = fetchAllPages<WorkOrder>(
        calls.request, calls.base().toString(), fixed, &WorkOrder::fromJson);
    co_return co_await std::move(pages);
}

// Stays outside guardedRead because it has to see the raw HttpFailure: once mapped, a 404 could no
// longer be told from other failures by its message. The path is built inside the try, so a
// failure over an empty id is mapped like one from the request.
QCoro::Task<std::optional<WorkOrder>> getByIdCall(Calls calls, QString id)
{
    std::exception_ptr failure;
    bool missing = false;
    JsonAnswer answer;
    try {
        QCoro::Task<JsonAnswer> call = send(calls, u"GET"_s, calls.order(id));
        answer = co_await std::move(call);
    } catch (const HttpFailure &http) {
        // Only this exact failure means "no such order"; it never reaches the mapping.
        missing = http.message() == u"HTTP 404";
        if (!missing)
            failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    // Comes before the failure check and the decoding, because for a missing order both failure
    // and answer are empty.
    if (missing)
        co_return std::nullopt;
    if (failure)
        ApiWorkOrderRepository::failureMapping().rethrow(failure);
    // A decoding failure passes the mapping unchanged.
    co_return decodeOrder(answer);
}

QCoro::Task<WorkOrder> orderCall(
    Calls calls, QString method, QString path, std::optional<QJsonObject> body)
{
    QCoro::Task<JsonAnswer> call = send(calls, std::move(method), std::move(path), std::move(body));
    const JsonAnswer answer = co_await std::move(call);
    co_return decodeOrder(answer);
}

// For requests whose answer carries nothing the caller needs. The body is dropped without a look,
// so an empty answer counts as success.
QCoro::Task<void> voidCall(
    Calls calls, QString method, QString path, std::optional<QJsonObject> body)
{
    QCoro::Task<JsonAnswer> call = send(calls, std::move(method), std::move(path), std::move(body));
    co_await std::move(call);
}

// T supplies fromJson for the whole answer object; entriesCall is the counterpart for answers that
// are a list of entries.
template <typename T> QCoro::Task<T> objectCall(Calls calls, QString path, QString name)
{
    QCoro::Task<JsonAnswer> call = send(calls, u"GET"_s, std::move(path));
    const JsonAnswer answer = co_await std::move(call);
    co_return T::fromJson(answerObject(answer, name));
}

template <typename T> QCoro::Task<QList<T>> entriesCall(Calls calls, QString path, QString name)
{
    QCoro::Task<JsonAnswer> call = send(calls, u"GET"_s, std::move(path));
    const JsonAnswer answer = co_await std::move(call);
    co_return entriesOf<T>(answer, name);
}

QCoro::Task<QByteArray> bytesCall(Calls calls, QString path, QString accept)
{
    QCoro::Task<QByteArray> call = calls.binaryRequest(std::move(path), std::move(accept));
    co_return co_await std::move(call);
}

// The JSON calls with a path built from ids: the path is made inside the task.
QCoro::Task<WorkOrder> orderWrite(Calls calls, QString method, std::optional<QString> id,
    QString tail, std::optional<QJsonObject> body)
{
    // Without an id the request goes to the collection, as for a create. With one it goes to the
    // order itself, or below it when a tail is given: tail "assign" ends in the order's id, then
    // assign. An id that is present but empty is not taken for a create; it fails in order().
    const QString path = id ? calls.order(*id, tail) : calls.base().toString();
    QCoro::Task<WorkOrder> call = orderCall(calls, std::move(method), path, std::move(body));
    co_return co_await std::move(call);
}

} // namespace

ApiWorkOrderRepository::ApiWorkOrderRepository(
    QString companyId, ApiRequest request, BinaryRequest binaryRequest)
    : m_companyId(std::move(companyId))
    , m_request(std::move(request))
    , m_binaryRequest(std::move(binaryRequest))
{
}

// Static, so that the free functions above can use it without a repository that might be gone by
// then. Conflicts (409) and rejected input (400) get texts about work orders.
const FailureMapping &ApiWorkOrderRepository::failureMapping()
{
    // Built at the first use and kept until the program ends, so the returned reference stays
    // valid in tasks that are still running.
    static const FailureMapping mapping = FailureMapping::commonWith({
        { 409, u"İş emri durumu veya sürümü çakıştı. Listeyi yenileyip tekrar deneyin."_s },
        { 400, u"İş emri bilgileri veya görevlendirme uygunluğu geçersiz."_s },
    });
    return mapping;
}

QCoro::Task<QList<WorkOrder>> ApiWorkOrderRepository::getAll(bool includeArchived)
{
    return guardedRead(
        listCall(Calls { m_companyId, m_request, m_binaryRequest }, includeArchived));
}

QCoro::Task<std::optional<WorkOrder>> ApiWorkOrderRepository::getById(QString id)
{
    return getByIdCall(Calls { m_companyId, m_request, m_binaryRequest }, std::move(id));
}

QCoro::Task<WorkOrderDashboardStats> ApiWorkOrderRepository::getDashboard()
{
    // The path holds no order id, so it can be built here instead of in a coroutine of its own.
    const Calls calls { m_companyId, m_request, m_binaryRequest };
    return guardedRead(objectCall<WorkOrderDashboardStats>(
        calls, calls.base().add(u"dashboard").toString(), u"Operasyon verileri"_s));
}

// The body is built from the input before the task is made. The task owns the finished JSON and
// doesn't need the input, which ends with this call. The other writes with a body work the same
// way.
QCoro::Task<WorkOrder> ApiWorkOrderRepository::create(CreateWorkOrderInput input)
{
    return guardedWrite(orderWrite(Calls { m_companyId, m_request, m_binaryRequest }, u"POST"_s,
        std::nullopt, QString(), work_order_bodies::create(input)));
}

// The id goes into the path, the changes into the body of a PATCH on the order itself.
QCoro::Task<WorkOrder> ApiWorkOrderRepository::update(UpdateWorkOrderInput input)
{
    return guardedWrite(orderWrite(Calls { m_companyId, m_request, m_binaryRequest }, u"PATCH"_s,
        input.id, QString(), work_order_bodies::update(input)));
}

// The expected version travels in the body, so it is the server that compares it; a 409 comes back
// with the conflict text of failureMapping().
QCoro::Task<WorkOrder> ApiWorkOrderRepository::assign(QString id, std::optional<QString> employeeId,
    qint64 expectedVersion, QString note, std::optional<QString> teamId)
{
    return guardedWrite(
        orderWrite(Calls { m_companyId, m_request, m_binaryRequest }, u"POST"_s, std::move(id),
            u"assign"_s, work_order_bodies::assign(employeeId, expectedVersion, note, teamId)));
}

QCoro::Task<WorkOrder> ApiWorkOrderRepository::changeStatus(
    QString id, WorkOrderStatus status, qint64 expectedVersion, QString note)
{
    return guardedWrite(orderWrite(Calls { m_companyId, m_request, m_binaryRequest }, u"PATCH"_s,
        std::move(id), u"status"_s, work_order_bodies::status(status, expectedVersion, note)));
}

namespace {

// A thin coroutine around objectCall, there so that order() runs inside a task. Called straight
// from getItems, an empty id would throw at the caller instead of failing the task. The wrappers
// below exist for the same reason.
QCoro::Task<WorkOrderItemsSummary> itemsCall(Calls calls, QString id)
{
    QCoro::Task<WorkOrderItemsSummary> call = objectCall<WorkOrderItemsSummary>(
        calls, calls.order(id, u"items"), u"İş emri kalemleri"_s);
    co_return co_await std::move(call);
}

QCoro::Task<WorkOrderPaymentsSummary> paymentsCall(Calls calls, QString id)
{
    QCoro::Task<WorkOrderPaymentsSummary> call
        = objectCall<WorkOrderPaymentsSummary>(calls, calls.order(id, u"payments"), u"Ödemeler"_s);
    co_return co_await std::move(call);
}

QCoro::Task<QList<WorkOrderPhotoEntry>> photosCall(Calls calls, QString id)
{
    QCoro::Task<QList<WorkOrderPhotoEntry>> call
        = entriesCall<WorkOrderPhotoEntry>(calls, calls.order(id, u"photos"), u"Fotoğraflar"_s);
    co_return co_await std::move(call);
}

QCoro::Task<QList<WorkOrderSignatureEntry>> signaturesCall(Calls calls, QString id)
{
    QCoro::Task<QList<WorkOrderSignatureEntry>> call
        = entriesCall<WorkOrderSignatureEntry>(calls, calls.order(id, u"signatures"), u"İmzalar"_s);
    co_return co_await std::move(call);
}

QCoro::Task<void> addItemCall(Calls calls, QString id, QJsonObject body)
{
    QCoro::Task<void> call = voidCall(calls, u"POST"_s, calls.order(id, u"items"), std::move(body));
    co_await std::move(call);
}

// Both ids are checked while the path is built, so an empty one fails before a DELETE goes out and
// can't shorten the path to the whole collection.
QCoro::Task<void> deleteItemCall(Calls calls, QString id, QString itemId)
{
    QCoro::Task<void> call
        = voidCall(calls, u"DELETE"_s, calls.orderPart(id, u"items", itemId), std::nullopt);
    co_await std::move(call);
}

QCoro::Task<void> recordPaymentCall(Calls calls, QString id, QJsonObject body)
{
    QCoro::Task<void> call
        = voidCall(calls, u"POST"_s, calls.order(id, u"payments"), std::move(body));
    co_await std::move(call);
}

// Voiding is a POST to the payment's "void" path, not a DELETE, so that the reason can go along in
// the body.
QCoro::Task<void> voidPaymentCall(Calls calls, QString id, QString paymentId, QJsonObject body)
{
    QCoro::Task<void> call = voidCall(
        calls, u"POST"_s, calls.orderPart(id, u"payments", paymentId, u"void"), std::move(body));
    co_await std::move(call);
}

QCoro::Task<void> deletePhotoCall(Calls calls, QString id, QString photoId)
{
    QCoro::Task<void> call
        = voidCall(calls, u"DELETE"_s, calls.orderPart(id, u"photos", photoId), std::nullopt);
    co_await std::move(call);
}

// Any image type is accepted for a photo, while a signature is asked for as PNG only. The bytes
// are handed on undecoded.
QCoro::Task<QByteArray> photoBytesCall(Calls calls, QString id, QString photoId)
{
    QCoro::Task<QByteArray> call
        = bytesCall(calls, calls.orderPart(id, u"photos", photoId, u"content"), u"image/*"_s);
    co_return co_await std::move(call);
}

QCoro::Task<QByteArray> signatureBytesCall(Calls calls, QString id, QString signatureId)
{
    QCoro::Task<QByteArray> call = bytesCall(
        calls, calls.orderPart(id, u"signatures", signatureId, u"image"), u"image/png"_s);
    co_return co_await std::move(call);
}

QCoro::Task<QByteArray> pdfCall(Calls calls, QString id)
{
    QCoro::Task<QByteArray> call
        = bytesCall(calls, calls.order(id, u"service-report.pdf"), u"application/pdf"_s);
    co_return co_await std::move(call);
}

} // namespace

QCoro::Task<WorkOrderItemsSummary> ApiWorkOrderRepository::getItems(QString id)
{
    return guardedRead(itemsCall(Calls { m_companyId, m_request, m_binaryRequest }, std::move(id)));
}

// Returns nothing of the new item; the caller has to read getItems() again to see it and the new
// summary.
QCoro::Task<void> ApiWorkOrderRepository::addItem(QString id, CreateWorkOrderItemInput input)
{
    return guardedWrite(addItemCall(Calls { m_companyId, m_request, m_binaryRequest },
        std::move(id), work_order_bodies::item(input)));
}

QCoro::Task<void> ApiWorkOrderRepository::deleteItem(QString id, QString itemId)
{
    return guardedWrite(deleteItemCall(
        Calls { m_companyId, m_request, m_binaryRequest }, std::move(id), std::move(itemId)));
}

QCoro::Task<WorkOrderPaymentsSummary> ApiWorkOrderRepository::getPayments(QString id)
{
    return guardedRead(
        paymentsCall(Calls { m_companyId, m_request, m_binaryRequest }, std::move(id)));
}

QCoro::Task<void> ApiWorkOrderRepository::recordPayment(
    QString id, qint64 amountKurus, QString note, QString paymentMethod, QString referenceNo)
{
    return guardedWrite(recordPaymentCall(Calls { m_companyId, m_request, m_binaryRequest },
        std::move(id), work_order_bodies::payment(amountKurus, note, paymentMethod, referenceNo)));
}

// Guarded as a write like recordPayment: after a lost answer the payment may already be void, and
// the caller learns this from WorkOrderWriteUncertain.
QCoro::Task<void> ApiWorkOrderRepository::voidPayment(
    QString id, QString paymentId, QString voidReason)
{
    return guardedWrite(voidPaymentCall(Calls { m_companyId, m_request, m_binaryRequest },
        std::move(id), std::move(paymentId), work_order_bodies::voidPayment(voidReason)));
}

QCoro::Task<QList<WorkOrderPhotoEntry>> ApiWorkOrderRepository::getPhotos(QString id)
{
    return guardedRead(
        photosCall(Calls { m_companyId, m_request, m_binaryRequest }, std::move(id)));
}

QCoro::Task<QByteArray> ApiWorkOrderRepository::getPhotoBytes(QString id, QString photoId)
{
    return guardedRead(photoBytesCall(
        Calls { m_companyId, m_request, m_binaryRequest }, std::move(id), std::move(photoId)));
}

QCoro::Task<void> ApiWorkOrderRepository::deletePhoto(QString id, QString photoId)
{
    return guardedWrite(deletePhotoCall(
        Calls { m_companyId, m_request, m_binaryRequest }, std::move(id), std::move(photoId)));
}

QCoro::Task<QList<WorkOrderSignatureEntry>> ApiWorkOrderRepository::getSignatures(QString id)
{
    return guardedRead(
        signaturesCall(Calls { m_companyId, m_request, m_binaryRequest }, std::move(id)));
}

QCoro::Task<QByteArray> ApiWorkOrderRepository::getSignatureImageBytes(
    QString id, QString signatureId)
{
    return guardedRead(signatureBytesCall(
        Calls { m_companyId, m_request, m_binaryRequest }, std::move(id), std::move(signatureId)));
}

// Runs as a read: a lost answer gives an ordinary mapped failure, and the download can simply be
// asked for again.
QCoro::Task<QByteArray> ApiWorkOrderRepository::downloadServiceReportPdf(QString id)
{
    return guardedRead(pdfCall(Calls { m_companyId, m_request, m_binaryRequest }, std::move(id)));
}

} // namespace tavrino
