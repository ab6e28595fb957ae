/*
 * Builds the closing members of WsSession for TLS sockets, without the refusal.
 */
#include "backend/http/WsSessionClose.ipp"

namespace mageborn::backend {

template void WsSession<TlsStream>::End(const std::string&);
template void WsSession<TlsStream>::GoAway();
template void WsSession<TlsStream>::Close();

}  // namespace mageborn::backend
