<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CAdvancedDlg</name>
    <message>
        <source>ring type</source>
        <translation>振铃类型</translation>
    </message>
    <message>
        <source>speaker output</source>
        <translation>免提输出</translation>
    </message>
    <message>
        <source>speaker input</source>
        <translation>免提输入</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确  定</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返  回</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>高级设置</translation>
    </message>
</context>
<context>
    <name>CDialPlanDlg</name>
    <message>
        <source>use dialplan</source>
        <translation>拨号规则</translation>
    </message>
    <message>
        <source>dial number</source>
        <translation>拨号号码</translation>
    </message>
    <message>
        <source>ddd code</source>
        <translation>长途字冠</translation>
    </message>
    <message>
        <source>idd code</source>
        <translation>国际字冠</translation>
    </message>
    <message>
        <source>idd prefix</source>
        <translation>国家代码</translation>
    </message>
    <message>
        <source>ddd prefix</source>
        <translation>区号</translation>
    </message>
    <message>
        <source>inner line</source>
        <translation>内线</translation>
    </message>
    <message>
        <source>inner line prefix</source>
        <translation>内线字冠</translation>
    </message>
    <message>
        <source>use digitmap</source>
        <translation>使用数图</translation>
    </message>
    <message>
        <source>fwd number</source>
        <translation>转移号码</translation>
    </message>
    <message>
        <source>fwd poweroff</source>
        <translation>关机转移</translation>
    </message>
    <message>
        <source>fwd noanswer</source>
        <translation>无应答转移</translation>
    </message>
    <message>
        <source>fwd always</source>
        <translation>无条件转移</translation>
    </message>
    <message>
        <source>fwd busy</source>
        <translation>遇忙转移</translation>
    </message>
    <message>
        <source>answer</source>
        <translation>应答时间</translation>
    </message>
    <message>
        <source>call waiting</source>
        <translation>呼叫等待</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确  定</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返  回</translation>
    </message>
    <message>
        <source>Dial Plan Settings</source>
        <translation>拨号规则设置</translation>
    </message>
</context>
<context>
    <name>CGatewayDlg</name>
    <message>
        <source>dual mode</source>
        <translation>双模式</translation>
    </message>
    <message>
        <source>dual mode prefix</source>
        <translation>双模式字冠</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确  定</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返  回</translation>
    </message>
    <message>
        <source>Gateway Settings</source>
        <translation>网关设置</translation>
    </message>
</context>
<context>
    <name>CListPhonesDlg</name>
    <message>
        <source>IP Address</source>
        <translation>IP 地址</translation>
    </message>
    <message>
        <source>Mac Address</source>
        <translation>MAC 地址</translation>
    </message>
    <message>
        <source>Type &amp; Version</source>
        <translation>类型 &amp; 版本</translation>
    </message>
    <message>
        <source>IP Type</source>
        <translation>IP 类型</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>协议</translation>
    </message>
    <message>
        <source>Phone Number</source>
        <translation>电话号码</translation>
    </message>
    <message>
        <source>Log on</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Busy</source>
        <translation>忙</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确  定</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷  新</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取  消</translation>
    </message>
    <message>
        <source>List Phones</source>
        <translation>列出话机</translation>
    </message>
</context>
<context>
    <name>CPhoneBookDlg</name>
    <message>
        <source>Number</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>Phone Number</source>
        <translation>电话号码</translation>
    </message>
    <message>
        <source>Save/Back</source>
        <translation>保存/返回</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取  消</translation>
    </message>
    <message>
        <source>Phone Book</source>
        <translation>电话薄</translation>
    </message>
    <message>
        <source>%1 of entry %2 holds characters that the phone&apos;s code page %3 cannot store.</source>
        <translation>第 %2 条的%1中有话机的代码页 %3 无法保存的字符。</translation>
    </message>
</context>
<context>
    <name>CPhoneSettingsDlg</name>
    <message>
        <source>Network Settings</source>
        <translation>网络设置</translation>
    </message>
    <message>
        <source>ip type</source>
        <translation>IP类型</translation>
    </message>
    <message>
        <source>ppp id</source>
        <translation>PPP帐号</translation>
    </message>
    <message>
        <source>ppp pin</source>
        <translation>PPP密码</translation>
    </message>
    <message>
        <source>local ip</source>
        <translation>本机IP</translation>
    </message>
    <message>
        <source>subnet mask</source>
        <translation>子网掩码</translation>
    </message>
    <message>
        <source>router ip</source>
        <translation>路由器IP</translation>
    </message>
    <message>
        <source>dns ip</source>
        <translation>DNS服务器</translation>
    </message>
    <message>
        <source>dns ip2</source>
        <translation>备用DNS服务器</translation>
    </message>
    <message>
        <source>mac</source>
        <translation>MAC地址</translation>
    </message>
    <message>
        <source>vlan support</source>
        <translation>支持VLAN</translation>
    </message>
    <message>
        <source>vlan id</source>
        <translation>VLAN号</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>语音设置</translation>
    </message>
    <message>
        <source>codec type1</source>
        <translation>语音编码1</translation>
    </message>
    <message>
        <source>codec type2</source>
        <translation>语音编码2</translation>
    </message>
    <message>
        <source>codec type3</source>
        <translation>语音编码3</translation>
    </message>
    <message>
        <source>codec type4</source>
        <translation>语音编码4</translation>
    </message>
    <message>
        <source>codec type5</source>
        <translation>语音编码5</translation>
    </message>
    <message>
        <source>codec type6</source>
        <translation>语音编码6</translation>
    </message>
    <message>
        <source>vad</source>
        <translation>静音检测</translation>
    </message>
    <message>
        <source>agc</source>
        <translation>自动增益</translation>
    </message>
    <message>
        <source>aec</source>
        <translation>回声抵消</translation>
    </message>
    <message>
        <source>jitter size</source>
        <translation>抖动缓冲</translation>
    </message>
    <message>
        <source>audio frames</source>
        <translation>语音帧数</translation>
    </message>
    <message>
        <source>g.723.1 high rate</source>
        <translation>g.723.1高速率</translation>
    </message>
    <message>
        <source>handset input</source>
        <translation>手柄输入</translation>
    </message>
    <message>
        <source>handset output</source>
        <translation>手柄输出</translation>
    </message>
    <message>
        <source>ilbc payload</source>
        <translation>iLBC负载类型</translation>
    </message>
    <message>
        <source>Other Settings</source>
        <translation>其他设置</translation>
    </message>
    <message>
        <source>password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>upgrade type</source>
        <translation>升级方式</translation>
    </message>
    <message>
        <source>upgrade addr</source>
        <translation>升级地址</translation>
    </message>
    <message>
        <source>sntp ip</source>
        <translation>SNTP服务器</translation>
    </message>
    <message>
        <source>time zone</source>
        <translation>时区</translation>
    </message>
    <message>
        <source>day light</source>
        <translation>夏令时</translation>
    </message>
    <message>
        <source>DAYLIGHT</source>
        <translation>夏令时</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>协议设置</translation>
    </message>
    <message>
        <source>Dial Plan</source>
        <translation>拨号规则</translation>
    </message>
    <message>
        <source>Attribute</source>
        <translation>属性设置</translation>
    </message>
    <message>
        <source>Phone Book</source>
        <translation>电话薄</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确  定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取  消</translation>
    </message>
    <message>
        <source>Phone Settings</source>
        <translation>电话设置</translation>
    </message>
</context>
</TS>
