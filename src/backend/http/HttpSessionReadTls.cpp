/*
 * Builds the reading half of HttpSession for HTTPS connections and provides the overload that
 * starts one.
 */
#include "backend/http/HttpSessionRead.ipp"

namespace mageborn::backend {

template void HttpSession<TlsStream>::Run();
template void HttpSession<TlsStream>::Read();
template void HttpSession<TlsStream>::OnHeader(beast::error_code);
template void HttpSession<TlsStream>::OnReadError(beast::error_code);
template void HttpSession<TlsStream>::Reject(http::status, std::string_view, const std::string&);
template void HttpSession<TlsStream>::OnRequest();

// Needs make_shared, since shared_from_this works only on an object that a shared_ptr already
// owns.
void RunHttpSession(HttpServer::Impl* server, TlsStream stream) {
  std::make_shared<HttpSession<TlsStream>>(server, std::move(stream))->Run();
}

}  // namespace mageborn::backend
