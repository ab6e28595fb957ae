/*
 * Builds the reading half of HttpSession for unencrypted connections, apart from the writing half,
 * and starts such sessions.
 */
#include "backend/http/HttpSessionRead.ipp"

namespace mageborn::backend {

template void HttpSession<beast::tcp_stream>::Run();
template void HttpSession<beast::tcp_stream>::Read();
template void HttpSession<beast::tcp_stream>::OnHeader(beast::error_code);
template void HttpSession<beast::tcp_stream>::OnReadError(beast::error_code);
template void HttpSession<beast::tcp_stream>::Reject(http::status, std::string_view, const std::string&);
template void HttpSession<beast::tcp_stream>::OnRequest();

// This temporary shared_ptr is gone once Run returns; from then on the session needs other owners.
void RunHttpSession(HttpServer::Impl* server, beast::tcp_stream stream) {
  std::make_shared<HttpSession<beast::tcp_stream>>(server, std::move(stream))->Run();
}

}  // namespace mageborn::backend
